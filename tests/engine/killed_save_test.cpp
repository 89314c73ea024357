// A process killed outright (SIGKILL) while it saves a grown-up's recordings and the settings over
// and over: whenever it dies, every recording is one whole take (the one before or the one being
// saved) and the settings file holds every key.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "../common/temp_dir.h"
#include "engine/files.h"
#include "engine/pcm.h"
#include "engine/recordings.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<int16_t>;

const char* const kLines[] = {"1_1.wav", "1_3.wav", "4_2.wav"};
const char* const kKeys[] = {"MUSIC", "WORDS_LIT", "OWN_VOICE", "REDUCED_MOTION"};

// Two takes that differ in length and in every sample, each a few hundred kilobytes, so a save
// spans many writes and a file cut anywhere is neither.
eng::Pcm take(int which) {
    eng::Pcm pcm;
    pcm.rate = 22050;
    const size_t count = which == 0 ? 150000 : 190000;
    for (size_t i = 0; i < count; ++i) pcm.samples.push_back(int16_t((i * (which == 0 ? 7 : 13) + 1) % 30000));
    return pcm;
}

std::string wavOf(const eng::Pcm& pcm) {
    const std::vector<unsigned char> wav = eng::encodeWav(pcm);
    return std::string(wav.begin(), wav.end());
}

// Each round saves the other take of every line and flips every key.
void saveRound(eng::FolderRecordings& recordings, eng::KeyValueStore& store, const std::string (&wavs)[2],
               unsigned round) {
    for (const char* line : kLines) recordings.save(line, wavs[round % 2]);
    for (const char* key : kKeys) store.setBool(key, round % 2 != 0);
}

// The child's whole life: it says it is ready on `ready`, then saves round after round.
[[noreturn]] void saveForever(const fs::path& folder, const fs::path& settings, const std::string (&wavs)[2],
                              int ready) {
    eng::FolderRecordings recordings(folder.string());
    eng::KeyValueStore store;
    store.open(settings.string());
    if (::write(ready, "r", 1) != 1) ::_exit(1);
    for (unsigned round = 1;; ++round) saveRound(recordings, store, wavs, round);
}

TEST(KilledSave, EveryRecordingAndTheSettingsSurviveAKillAtAnyMoment) {
    testfiles::TempDir dir;
    const fs::path folder = dir.path() / "recordings", settings = dir.path() / "settings.txt";
    const Samples takes[] = {take(0).samples, take(1).samples};
    const std::string wavs[] = {wavOf(take(0)), wavOf(take(1))};
    // One round here first, timed: the kills fall anywhere in the child's first two rounds, on a
    // fast machine or under a sanitizer alike.
    std::chrono::microseconds round{};
    {
        eng::FolderRecordings first(folder.string());
        eng::KeyValueStore store;
        store.open(settings.string());
        const auto start = std::chrono::steady_clock::now();
        saveRound(first, store, wavs, 0);
        round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        for (const char* line : kLines) ASSERT_TRUE(first.has(line));
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> lifeMicros(0, 2 * std::max<long>(round.count(), 100));
    bool seen[2] = {false, false};
    constexpr int kKills = 100;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(folder, settings, wavs, ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

        SCOPED_TRACE("after kill " + std::to_string(kill));
        // Opened as the book opens it after a crash: what a cut save left behind is cleared.
        eng::FolderRecordings recordings(folder.string());
        std::vector<std::string> names = recordings.names();
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names, (std::vector<std::string>{"1_1.wav", "1_3.wav", "4_2.wav"}));
        for (const char* line : kLines) {
            std::optional<std::string> bytes = recordings.load(line);
            ASSERT_TRUE(bytes) << line;
            std::string why;
            std::optional<eng::Pcm> pcm = eng::parseWav(eng::FileBytes(bytes->begin(), bytes->end()), why);
            ASSERT_TRUE(pcm) << line << ": " << why;
            const bool old = pcm->samples == takes[0], fresh = pcm->samples == takes[1];
            ASSERT_TRUE(old || fresh) << line << " holds neither take: " << pcm->samples.size() << " samples";
            seen[fresh ? 1 : 0] = true;
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();

        ::testing::internal::CaptureStderr();
        eng::KeyValueStore store;
        store.open(settings.string());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the settings were reported as damaged";
        for (const char* key : kKeys) {
            const std::optional<std::string> value = store.getRaw(key);
            ASSERT_TRUE(value && (*value == "true" || *value == "false")) << key;
        }
    }
    // The kills fell both before and after saves had finished: the check saw both takes.
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
