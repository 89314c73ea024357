// A grown-up records lines of page 1 in their own voice on the recording screen; the page then
// reads those lines in the recordings and the others in the book's voice, across a restart,
// until the recordings are deleted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "../common/temp_dir.h"
#include "app/GlobalVar.h"
#include "app/choices.h"
#include "app/own_voice.h"
#include "common/book_host.h"
#include "front/SceneMenu.h"
#include "front/recording_screen.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story_text.h"

namespace {

using front::RecordingScreen;
using storytest::kFrame;

constexpr int kRate = 22050;
// The microphone's take: 0.4 s of quiet, 1.2 s of a soft hum, 0.4 s of quiet.
constexpr double kLead = 0.4, kVoiced = 1.2, kTail = 0.4, kAmplitude = 0.05;

eng::Pcm microphoneSound() {
    eng::Pcm pcm;
    pcm.rate = kRate;
    const int total = int((kLead + kVoiced + kTail) * kRate);
    for (int i = 0; i < total; ++i) {
        const double t = double(i) / kRate;
        const bool voiced = t >= kLead && t < kLead + kVoiced;
        pcm.samples.push_back(int16_t(voiced ? std::lround(kAmplitude * 32767 * std::sin(2 * M_PI * 220 * t)) : 0));
    }
    return pcm;
}

class OwnVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<unsigned char> wav = eng::encodeWav(microphoneSound());
        std::ofstream(mic_, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));
    }

    book::BookHost& startApp(eng::Ref<eng::Scene> (*scene)(), bool microphone = true) {
        book_.reset();
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        o.storePath = (dir_.path() / "settings.txt").string();
        if (microphone) o.microphone = mic_.string();
        book_ = std::make_unique<book::BookHost>(o);
        GlobalVar::autoPlay = false;
        GlobalVar::playVoice = true;
        GlobalVar::showNaration = true;
        book_->startAt(StoryApp::SceneFactory(scene));
        book_->host().advance(0.5);
        return *book_;
    }

    RecordingScreen* openScreen() {
        return front::openRecordingScreen(book_->currentScene()->children().front().get(), 100);
    }
    void press(const RecordingScreen::Button& b) {
        book_->host().tap(b.back->position());
        book_->host().advance(kFrame);
    }
    // Records the screen's line: a take of `seconds`, heard back, kept.
    void recordLine(RecordingScreen* screen, int line, double seconds = 2.2) {
        book_->host().tap(screen->recLine[size_t(line - 1)]->position());
        ASSERT_EQ(screen->line(), line);
        press(screen->recRecord);
        ASSERT_EQ(screen->phase(), RecordingScreen::Phase::Taking) << screen->recMessage->text();
        book_->host().advance(seconds);
        press(screen->recRecord);
        ASSERT_EQ(screen->phase(), RecordingScreen::Phase::Hearing) << screen->recMessage->text();
        press(screen->recKeep);
        ASSERT_EQ(screen->phase(), RecordingScreen::Phase::Idle);
    }
    std::vector<eng::Json> voice(const char* op) const {
        return book_->host().find("voice", eng::Json::object().set("op", op));
    }
    std::filesystem::path recording(int line) const {
        return dir_.path() / "recordings" / ("1_" + std::to_string(line) + ".wav");
    }

    testfiles::TempDir dir_;
    std::filesystem::path mic_ = dir_.path() / "mic.wav";
    std::unique_ptr<book::BookHost> book_;
};

TEST_F(OwnVoiceTest, RecordedLinesAreReadInTheGrownUpsVoiceUntilDeleted) {
    startApp(&SceneMenu::scene);
    RecordingScreen* screen = openScreen();
    recordLine(screen, 1);
    recordLine(screen, 3);
    // The take was heard back at once, as an own sound.
    EXPECT_EQ(book_->host().find("effect", eng::Json::object().set("op", "play").set("source", "own")).size(), 2u);
    ASSERT_EQ(voice("recorded").size(), 2u);
    EXPECT_TRUE(eng::jsonMatches(voice("recorded")[1], eng::Json::object().set("page", 1).set("line", 3)));
    EXPECT_EQ(screen->recLine[0]->text().substr(0, 3), "\u2713");
    EXPECT_EQ(screen->recLine[1]->text().substr(0, 3), "   ");

    // What is kept: the hum without its quiet ends (a margin left), as loud as the book's voice.
    eng::FileBytes bytes;
    ASSERT_TRUE(eng::readPlainFile(recording(1).string(), bytes));
    std::string why;
    std::optional<eng::Pcm> kept = eng::parseWav(bytes, why);
    ASSERT_TRUE(kept) << why;
    EXPECT_NEAR(kept->seconds(), kVoiced + 0.1, 0.03);
    EXPECT_NEAR(eng::rmsOf(*kept), app::kNarrationRms, 0.01);

    // A restart: page 1 reads lines 1 and 3 in the recordings, 2 and 4 in the book's voice, each
    // line red for its clip's slot.
    startApp(&SceneRead01::scene);
    book_->host().advance(15);
    const std::vector<eng::Json> played = voice("played");
    ASSERT_EQ(played.size(), 4u);
    const char* sources[] = {"own", "book", "own", "book"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            eng::jsonMatches(played[size_t(i)], eng::Json::object().set("line", i + 1).set("source", sources[i])))
            << played[size_t(i)].dump();
    const double ownSlot = kept->seconds() + manifest::kBreathSeconds;
    const double starts[] = {0.5, 0.5 + ownSlot, 0.5 + ownSlot + 3.6, 0.5 + 2 * ownSlot + 3.6};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(played[size_t(i)]["t"].asNumber(), starts[i], kFrame) << i;
    const std::vector<eng::Json> own =
        book_->host().find("effect", eng::Json::object().set("op", "play").set("source", "own"));
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]["file"].asString(), recording(1).string());

    // Deleted: the book's voice again.
    startApp(&SceneMenu::scene);
    screen = openScreen();
    press(screen->recDeleteAll);
    EXPECT_EQ(voice("deleted").size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(recording(1)));
    startApp(&SceneRead01::scene);
    book_->host().advance(15);
    for (const eng::Json& p : voice("played")) EXPECT_EQ(p["source"].asString(), "book");
    EXPECT_EQ(voice("played").size(), 4u);
}

TEST_F(OwnVoiceTest, ATakeLeftForTheBackgroundIsDiscardedAndNothingElse) {
    startApp(&SceneMenu::scene);
    RecordingScreen* screen = openScreen();
    recordLine(screen, 2);
    press(screen->recRecord);
    book_->host().advance(1);
    book_->background();
    book_->foreground();
    book_->host().advance(kFrame * 2);
    EXPECT_EQ(screen->phase(), RecordingScreen::Phase::Idle);
    EXPECT_EQ(voice("recorded").size(), 1u);
    EXPECT_TRUE(app::hasOwnRecording(1, 2));
    EXPECT_FALSE(eng::director().capture().capturing());
}

TEST_F(OwnVoiceTest, ATakeStopsByItselfAfterTwentySeconds) {
    startApp(&SceneMenu::scene);
    RecordingScreen* screen = openScreen();
    press(screen->recRecord);
    book_->host().advance(app::kMaxTakeSeconds - 0.1);
    EXPECT_EQ(screen->phase(), RecordingScreen::Phase::Taking);
    book_->host().advance(0.2);
    EXPECT_EQ(screen->phase(), RecordingScreen::Phase::Hearing);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A device whose storage fills up between two takes: a child process records a line, then keeps
// a second take of it under a file-size limit far below the take's size (the save fails with
// EFBIG). The grown-up is told, and the first take and its word timings are as they were.
TEST_F(OwnVoiceTest, FullStorageIsToldAndTheKeptTakeStaysWhole) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string out;
        startApp(&SceneMenu::scene);
        RecordingScreen* screen = openScreen();
        recordLine(screen, 1);
        const std::string timings = "0.000000\t0.400000\tOnce\n";
        std::ofstream(dir_.path() / "recordings" / "1_1.words.txt", std::ios::binary) << timings;
        const std::string kept = fileText(recording(1));
        press(screen->recRecord);
        book_->host().advance(2.2);
        press(screen->recRecord);
        if (screen->phase() != RecordingScreen::Phase::Hearing) out += "not hearing the second take\n";
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        press(screen->recKeep);
        if (screen->recMessage->text() != app::saveProblem(EFBIG)) out += "told: " + screen->recMessage->text() + "\n";
        if (fileText(recording(1)) != kept) out += "the kept take changed\n";
        if (fileText(dir_.path() / "recordings" / "1_1.words.txt") != timings) out += "its word timings are lost\n";
        if (!app::ownRecording(1, 1)) out += "the kept take is not read\n";
        if (voice("recorded").size() != 1) out += "a second take is traced as recorded\n";
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "recordings"))
            if (entry.path().extension() == ".tmp") out += "left behind: " + entry.path().string() + "\n";
        out += "done";
        if (::write(report[1], out.data(), out.size()) != ssize_t(out.size())) ::_exit(2);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(told, "done");
}

// A store that refuses a take only after it was said to be kept (a browser's database, full): it
// puts the old take back and says so; the screen then tells the grown-up there is no room, and
// the old take's word timings, which the new take had replaced, are back beside it.
TEST_F(OwnVoiceTest, ATakeRefusedAfterItWasKeptIsToldAndItsOldTimingsComeBack) {
    startApp(&SceneMenu::scene);
    RecordingScreen* screen = openScreen();
    recordLine(screen, 1);
    const std::string timings = "0.000000\t0.400000\tOnce\n";
    std::ofstream(dir_.path() / "recordings" / "1_1.words.txt", std::ios::binary) << timings;
    const std::string kept = fileText(recording(1));
    recordLine(screen, 1, 1.5);
    ASSERT_EQ(screen->recMessage->text(), "Kept.");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "recordings" / "1_1.words.txt"));

    std::ofstream(recording(1), std::ios::binary | std::ios::trunc) << kept;
    app::saveRefusedLater("1_1.wav", ENOSPC);
    // The scratch take and names of no take of a line: nothing to tell.
    for (const char* notALine : {"take.wav", "1_1.words.txt", "01_1.wav", "1_x.wav", "1-1.wav", "_1.wav"})
        app::saveRefusedLater(notALine, ENOSPC);
    book_->host().advance(kFrame);
    EXPECT_EQ(screen->recMessage->text(), app::saveProblem(ENOSPC));
    EXPECT_EQ(fileText(dir_.path() / "recordings" / "1_1.words.txt"), timings);
    EXPECT_EQ(voice("refused").size(), 1u);
    EXPECT_FALSE(app::takeLateRefusal()) << "told once";
}

// Each way a microphone can fail is told to the grown-up in their words, and nothing is kept.
TEST_F(OwnVoiceTest, AMicrophoneThatIsMissingRefusedOrStopsIsTold) {
    class FailingCapture final : public eng::Capture {
    public:
        FailingCapture(eng::CaptureError atStart, eng::CaptureError later) : atStart_(atStart), later_(later) {}
        bool start() override {
            if (atStart_ != eng::CaptureError::None) return fail(atStart_, "test");
            capturing_ = true;
            return true;
        }
        void stop() override { capturing_ = false; }
        void poll(double) override {
            if (later_ != eng::CaptureError::None) fail(later_, "test");
        }

    private:
        eng::CaptureError atStart_, later_;
    };
    using E = eng::CaptureError;
    const std::pair<E, E> cases[] = {{E::NoMicrophone, E::None}, {E::Refused, E::None}, {E::None, E::Failed}};
    for (auto [atStart, later] : cases) {
        startApp(&SceneMenu::scene, false);
        eng::director().setCapture(std::make_unique<FailingCapture>(atStart, later));
        RecordingScreen* screen = openScreen();
        press(screen->recRecord);
        book_->host().advance(0.5);
        const E shown = atStart != E::None ? atStart : later;
        EXPECT_EQ(screen->phase(), RecordingScreen::Phase::Idle) << int(shown);
        EXPECT_EQ(screen->recMessage->text(), app::microphoneProblem(shown)) << int(shown);
        EXPECT_FALSE(app::hasOwnRecording(1, 1));
    }
}

TEST_F(OwnVoiceTest, TheBooksVoiceChoiceReadsEveryLineInTheBooksClips) {
    startApp(&SceneMenu::scene);
    recordLine(openScreen(), 1);
    app::set(app::kOwnVoice, false);
    startApp(&SceneRead01::scene);
    book_->host().advance(1);
    ASSERT_EQ(voice("played").size(), 1u);
    EXPECT_EQ(voice("played")[0]["source"].asString(), "book");
}

}  // namespace
