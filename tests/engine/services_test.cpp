#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>

#include "engine_fixture.h"
#include "fsync_spy.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class ServicesTest : public EngineTest {
protected:
    std::string storePath() const { return (dir_ / "store.txt").string(); }
    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string, because the stream iterator is then at its end from the start.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ServicesTest, StoreKeepsValuesAcrossAReopen) {
    auto& s = director().store();
    EXPECT_TRUE(s.getBool("MUSIC", true));
    s.setBool("MUSIC", false);
    // Shares nothing but the file with the director's store. With true as the fallback, the false
    // read below can only come from disk.
    KeyValueStore again;
    again.open(storePath());
    EXPECT_FALSE(again.getBool("MUSIC", true));
    ASSERT_NE(host_->first("store", Json::object().set("key", "MUSIC").set("value", false)), nullptr);
}

TEST_F(ServicesTest, StoreSurvivesACrashBetweenWriteAndRename) {
    director().store().setBool("MUSIC", false);
    // The bytes of a completed save, kept to show that opening beside a leftover temporary file
    // leaves the real one untouched.
    std::string before = read(storePath());
    // The crash: a half-written temporary file, never renamed.
    std::ofstream(storePath() + ".tmp") << "storybook-store 1\nMUS";
    KeyValueStore reopened;
    reopened.open(storePath());
    EXPECT_FALSE(reopened.getBool("MUSIC", true));
    EXPECT_EQ(read(storePath()), before);
    // Opening clears the leftover away.
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".tmp"));
    // The next write replaces the stale temporary file.
    EXPECT_TRUE(reopened.setBool("MUSIC", true));
    // The fallback is now false, since the stored value is true. A value left only in the memory
    // of the previous store would fail here.
    KeyValueStore third;
    third.open(storePath());
    EXPECT_TRUE(third.getBool("MUSIC", false));
}

TEST_F(ServicesTest, TheFolderIsSyncedAfterTheRename) {
    // Forgets syncs made before this point, so the count of two below covers this one save.
    enginetest::clearSyncedPaths();
    ASSERT_TRUE(director().store().setBool("MUSIC", false));
    const std::vector<std::string> synced = enginetest::syncedPaths();
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(synced.size(), 2u);
    // The folder is resolved rather than the temporary file itself: canonical needs an existing
    // path, and the temporary file is gone once it has been renamed.
    EXPECT_EQ(synced[0], std::filesystem::canonical(dir_).string() + "/store.txt.tmp");
    // The file's contents must reach the disk before the folder entry that points to them. In the
    // other order a power cut could leave the new name on incomplete data.
    EXPECT_EQ(synced[1], std::filesystem::canonical(dir_).string());
}

// The write fails, the warning names the file and the reason, and the app goes on with the value.
TEST_F(ServicesTest, AFailedWriteIsReportedAndTheValueKept) {
    std::filesystem::create_directories(dir_ / "a-folder");
    std::ofstream(dir_ / "a-file") << "x";
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // In the first case the path is itself a folder. In the second its parent is a regular file,
    // so nothing can be created below it.
    std::vector<Case> cases = {{dir_ / "a-folder", "Is a directory"},
                               {dir_ / "a-file" / "store.txt", "Not a directory"}};
    if (geteuid() != 0) {  // a read-only folder stops everyone but root
        std::filesystem::create_directories(dir_ / "read-only");
        // Read and execute let the folder be listed and entered, but creating the temporary file
        // in it needs write permission.
        std::filesystem::permissions(dir_ / "read-only",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({dir_ / "read-only" / "store.txt", "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        KeyValueStore s;
        // Opened before the capture starts, so a warning from opening cannot be mistaken for the
        // one from saving.
        s.open(c.path.string());
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(s.setBool("MUSIC", false));
        const std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("cannot save the settings to \"" + c.path.string() + "\""), std::string::npos)
            << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        // The fallback is true, so false shows that the value stayed in memory although the save
        // returned false.
        EXPECT_FALSE(s.getBool("MUSIC", true));
        EXPECT_FALSE(std::filesystem::exists(c.path.string() + ".tmp"));
    }
    std::error_code ec;  // the folder exists only when not run as root
    // The overload with an error code is needed: for root the folder was never made, and the
    // throwing form would end the test with an exception.
    std::filesystem::permissions(dir_ / "read-only", std::filesystem::perms::owner_all, ec);
}

TEST_F(ServicesTest, AStoreFileLargerThanTheStoreWritesIsNotRead) {
    // The padding alone fills the limit, and the header, the MUSIC line, "pad=" and the last
    // newline add 35 bytes. The file is otherwise well formed, so its size is the one reason to
    // refuse it.
    std::string big = "storybook-store 1\nMUSIC=false\npad=" + std::string(KeyValueStore::kMaxFileBytes, 'x') + "\n";
    std::ofstream(storePath(), std::ios::binary) << big;
    KeyValueStore s;
    ::testing::internal::CaptureStderr();
    s.open(storePath());
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("\"" + storePath() + "\" is larger than"), std::string::npos) << warning;
    // True is the fallback: the false near the start of the file must not be taken, even though it
    // lies well within the limit.
    EXPECT_TRUE(s.getBool("MUSIC", true));
    EXPECT_FALSE(s.getRaw("pad"));
    // The next write replaces it with a file of the store's own.
    ASSERT_TRUE(s.setBool("MUSIC", true));
    EXPECT_EQ(read(storePath()), "storybook-store 1\nMUSIC=true\n");

    // Just within the limit is a file like any other.
    std::string fits = "storybook-store 1\nMUSIC=false\npad=";
    // At this point fits holds 34 bytes. Adding the limit less 34 less 1 of padding, then the
    // newline, makes the file exactly kMaxFileBytes long, so the limit itself is still accepted.
    fits += std::string(KeyValueStore::kMaxFileBytes - fits.size() - 1, 'x') + "\n";
    std::ofstream(storePath(), std::ios::binary) << fits;
    // Reopens the object that holds MUSIC=true in memory, so opening must replace what was loaded
    // or set before.
    s.open(storePath());
    EXPECT_FALSE(s.getBool("MUSIC", true));
}

TEST_F(ServicesTest, AGarbageStoreFileReadsAsEmptyAndIsRewritten) {
    // A text without the header line, a good header followed by a line with an empty key, and a
    // file of no bytes. They are written as C strings, so a zero byte would cut one short.
    for (const char* garbage : {"\x01\x02\xff garbage", "storybook-store 1\n=oops\n", ""}) {
        std::ofstream(storePath(), std::ios::binary) << garbage;
        KeyValueStore s;
        s.open(storePath());
        // Asking with both fallbacks proves that the key is absent: a stored value would give the
        // same answer twice.
        EXPECT_TRUE(s.getBool("MUSIC", true));
        EXPECT_FALSE(s.getBool("MUSIC", false));
        ASSERT_TRUE(s.setBool("MUSIC", false));
        KeyValueStore again;
        again.open(storePath());
        EXPECT_FALSE(again.getBool("MUSIC", true));
    }
}

// Only a regular file is opened: a FIFO (which would block a plain open for ever), a folder or a
// device is refused at once with a warning, read as empty and never written over.
TEST_F(ServicesTest, OnlyARegularFileIsOpenedAsTheStore) {
    namespace fs = std::filesystem;
    const fs::path fifo = dir_ / "settings.fifo", folder = dir_ / "settings.d";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder);
    struct Case {
        fs::path path;
        std::string why;
        fs::file_type type;
    };
    for (const Case& c :
         {Case{fifo, "it is a FIFO", fs::file_type::fifo}, Case{folder, "Is a directory", fs::file_type::directory},
          Case{"/dev/null", "it is a device", fs::file_type::character}}) {
        SCOPED_TRACE(c.path);
        KeyValueStore s;
        ::testing::internal::CaptureStderr();
        // Opening runs on its own thread so that a blocking open costs ten seconds instead of
        // hanging the whole run. The lambda refers to s and c, so it must finish before this round
        // of the loop ends.
        auto opening = std::async(std::launch::async, [&] { s.open(c.path.string()); });
        // Opening a FIFO for reading waits for a writer. Opening its other end below supplies one,
        // after which the wait can finish and the test can fail normally.
        if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            std::ofstream(c.path) << "x";  // lets a blocked open go on
            opening.wait();
            ADD_FAILURE() << "opening the store blocked";
        }
        // Taken after the thread is done, since the warning is written from there.
        std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("\"" + c.path.string() + "\" is not read or written: " + c.why), std::string::npos)
            << warning;
        EXPECT_TRUE(s.getBool("MUSIC", true));
        ::testing::internal::CaptureStderr();
        // Unlike a damaged regular file, which the next save replaces, these paths must refuse the
        // save too, while the value is still kept in memory.
        EXPECT_FALSE(s.setBool("MUSIC", false));
        warning = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find(c.why), std::string::npos) << warning;
        EXPECT_FALSE(s.getBool("MUSIC", true));
        // A rename over the path would leave a regular file here. The type is compared without
        // following links, so the entry itself is examined.
        EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
        EXPECT_FALSE(fs::exists(c.path.string() + ".tmp"));
    }
}

// A settings file that cannot be read or is damaged is reported; of a partly damaged one the good
// lines are kept.
TEST_F(ServicesTest, ADamagedStoreFileIsReportedAndItsGoodLinesKept) {
    // The field music is what getBool must return with true as its fallback, so true means that
    // nothing was loaded. A null other means that the key must be absent.
    struct Case {
        std::string text, warning;
        bool music;
        const char* other;
    };
    // In the first text "garbage" has no equals sign and "=x" has no key: two bad lines, yet OTHER
    // after them is still read. In the second the last line lacks its newline, so it counts as cut
    // short and "tr" is not taken as a value. Without a whole header the rest is ignored, as the
    // fourth text shows with its MUSIC line.
    const Case cases[] = {
        {"storybook-store 1\nMUSIC=false\ngarbage\n=x\nOTHER=1\n", "2 lines of the settings file", false, "1"},
        {"storybook-store 1\nMUSIC=false\nOTHER=tr", "1 line of the settings file", false, nullptr},
        {"storybook-st", "is not a settings file", true, nullptr},
        {"\x01\x02\xff garbage\nMUSIC=false\n", "is not a settings file", true, nullptr},
        {"", "is empty", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(storePath(), std::ios::binary | std::ios::trunc) << c.text;
        KeyValueStore s;
        ::testing::internal::CaptureStderr();
        s.open(storePath());
        const std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        EXPECT_NE(warning.find(storePath()), std::string::npos) << warning;
        EXPECT_EQ(s.getBool("MUSIC", true), c.music);
        // "none" stands for an absent key on both sides, so no case may use it as a real value.
        EXPECT_EQ(s.getRaw("OTHER").value_or("none"), c.other ? c.other : "none");
    }
    // A file that exists but cannot be read: one without any permission (root reads it all the
    // same), and one whose every read fails.
    std::vector<std::pair<std::string, std::string>> unreadable = {{"/proc/self/mem", "Input/output error"}};
    if (geteuid() != 0) {
        std::ofstream(storePath(), std::ios::trunc) << "storybook-store 1\nMUSIC=false\n";
        std::filesystem::permissions(storePath(), std::filesystem::perms::none);
        unreadable.push_back({storePath(), "Permission denied"});
    }
    for (const auto& [path, reason] : unreadable) {
        KeyValueStore s;
        ::testing::internal::CaptureStderr();
        s.open(path);
        const std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("cannot read the settings file \"" + path + "\": " + reason), std::string::npos)
            << warning;
        EXPECT_TRUE(s.getBool("MUSIC", true));
    }
}

TEST_F(ServicesTest, AStaleEffectHandleStopsNothing) {
    auto& a = audio();
    // The cast is unchecked and holds only while the fixture installs a RecordingAudioBackend.
    auto& rec = static_cast<RecordingAudioBackend&>(a.backend());
    EffectHandle first = a.playEffect("sfx/a.mp3");
    a.stopEffect(first);
    EffectHandle second = a.playEffect("sfx/b.mp3");
    EXPECT_NE(first, second);
    a.stopEffect(first);  // stale: the newer sound plays on
    EXPECT_EQ(rec.playingEffects().count(second), 1u);
    a.stopAllEffects();
    EXPECT_TRUE(rec.playingEffects().empty());
    // Even with everything stopped the number goes on rising. Starting again from a low one would
    // let an old handle stop a new sound.
    EXPECT_GT(a.playEffect("sfx/a.mp3"), second);  // handles are never reused
}

// The recorder's clock is the director's: heard from the frame a sound starts, frozen while the
// effects are paused, gone once stopped; a stretch ends after its own seconds.
TEST_F(ServicesTest, TheRecorderHearsEffectsOnTheDirectorsClock) {
    auto& a = audio();
    run(kFrame);
    const EffectHandle clip = a.playEffect("voice_id/1_1.mp3");
    const EffectHandle word = a.playEffectStretch("voice_id/1_1.mp3", 1.0, 1.25);
    EXPECT_EQ(a.effectPosition(clip), 0.0);
    run(6 * kFrame);
    EXPECT_NEAR(*a.effectPosition(word), 0.1, 1e-9);
    run(24 * kFrame);
    EXPECT_NEAR(*a.effectPosition(clip), 0.5, 1e-9);
    EXPECT_FALSE(a.effectPosition(word)) << "a quarter-second stretch is over after half a second";
    a.pauseAllEffects();
    run(60 * kFrame);
    a.resumeAllEffects();
    EXPECT_NEAR(*a.effectPosition(clip), 0.5, 1e-9) << "paused, it kept its place";
    run(kFrame);
    EXPECT_NEAR(*a.effectPosition(clip), 0.5 + kFrame, 1e-9);
    a.stopEffect(clip);
    EXPECT_FALSE(a.effectPosition(clip));
    EXPECT_FALSE(a.effectPosition(0));
    EXPECT_FALSE(a.effectPosition(9999)) << "never played";
}

// A source whose files are still coming in (a web page's packs): "sfx/coming.mp3" is on its way.
class FilesOnTheirWay final : public FileSource {
public:
    bool exists(const std::string&) const override { return false; }
    bool read(const std::string&, FileBytes& out) const override {
        out.clear();
        return false;
    }
    std::string soundName(const std::string& assetPath) const override { return "/pack/" + assetPath; }
    bool onItsWay(const std::string& assetPath) const override { return assetPath == "sfx/coming.mp3"; }
};

// A sound on its way goes to the player under its own name, to be waited for there, and is no
// missing asset; one that is neither there nor coming is missing, as ever.
TEST_F(ServicesTest, ASoundOnItsWayIsHandedOverAndNotMissing) {
    director().files().setSource(std::make_shared<FilesOnTheirWay>());
    auto& a = audio();
    auto& rec = static_cast<RecordingAudioBackend&>(a.backend());
    const EffectHandle coming = a.playEffect("sfx/coming.mp3");
    const EffectHandle gone = a.playEffect("sfx/gone.mp3");
    EXPECT_EQ(rec.playingEffects().at(coming), "/pack/sfx/coming.mp3");
    EXPECT_EQ(rec.playingEffects().at(gone), "sfx/gone.mp3");
    EXPECT_EQ(director().files().missing(), std::set<std::string>{"sfx/gone.mp3"});
}

TEST_F(ServicesTest, AStretchThatIsNoneIsNotPlayed) {
    auto& a = audio();
    for (auto [from, to] : {std::pair{1.0, 1.0}, {2.0, 1.0}, {-0.5, 1.0}, {0.0, std::nan("")}})
        EXPECT_EQ(a.playEffectStretch("voice_id/1_1.mp3", from, to), 0u) << from << " … " << to;
    EXPECT_TRUE(static_cast<RecordingAudioBackend&>(a.backend()).playingEffects().empty());
}

TEST_F(ServicesTest, MusicStateAndTrace) {
    auto& a = audio();
    a.playBackgroundMusic("sfx/theme.mp3", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    a.playBackgroundMusic("sfx/other.mp3", false);  // replaces the track
    a.stopBackgroundMusic(false);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.end();
    auto music = host_->find("music");
    // Five entries: play, pause, resume, play, stop. Replacing the track adds no stop of its own,
    // and end is traced under "audio" instead.
    ASSERT_EQ(music.size(), 5u);
    EXPECT_EQ(music[0].dump().find("\"file\":\"sfx/theme.mp3\",\"loop\":true") != std::string::npos, true);
    EXPECT_NE(host_->first("audio", Json::object().set("op", "end")), nullptr);
}

TEST_F(ServicesTest, VolumesAreKeptWithinZeroToOne) {
    auto& a = audio();
    auto& rec = static_cast<RecordingAudioBackend&>(a.backend());
    EXPECT_FLOAT_EQ(a.backgroundMusicVolume(), 1.0f);
    struct Case {
        float set, music, effects;
    };
    // The order matters: a NaN leaves the volume as it was, and its row expects 0 because the row
    // before it clamped -1 to 0. Placed after the 3.0 row it would have to expect 1.
    for (auto c : {Case{0.25f, 0.25f, 0.25f}, Case{3.0f, 1.0f, 1.0f}, Case{-1.0f, 0.0f, 0.0f},
                   Case{std::nanf(""), 0.0f, 0.0f}}) {
        a.setBackgroundMusicVolume(c.set);
        a.setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(a.backgroundMusicVolume(), c.music) << c.set;
        EXPECT_FLOAT_EQ(rec.musicVolume(), c.music) << c.set;
        EXPECT_FLOAT_EQ(a.effectsVolume(), c.effects) << c.set;
        EXPECT_FLOAT_EQ(rec.effectsVolume(), c.effects) << c.set;
    }
    // Not a number changes nothing and is not traced.
    EXPECT_EQ(host_->find("music").size(), 3u);
    // The traced volume is the clamped one: setting 3.0 is recorded as 1.0.
    EXPECT_NE(host_->first("effect", Json::object().set("op", "volume").set("volume", 1.0)), nullptr);
}

TEST_F(ServicesTest, NotificationsReachTheirObserversUntilRemoved) {
    auto& nc = director().notificationCenter();
    int a = 0, b = 0;
    auto ownerA = Node::create(), ownerB = Node::create();
    nc.addObserver(ownerA.get(), "event_come_to_foreground", [&] { ++a; });
    nc.addObserver(ownerB.get(), "event_come_to_foreground", [&] {
        ++b;
        nc.removeAllObservers(ownerB.get());  // removing oneself while being notified is fine
    });
    nc.post("event_come_to_foreground");
    nc.post("event_come_to_foreground");
    nc.post("other");
    // Both posts reach the first observer. The second removed itself during the first post, so it
    // counts one.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // A post is traced even when nobody observes its name, as with "other".
    EXPECT_EQ(host_->find("notify").size(), 3u);
}

// An observer that removes another, adds one, or lets another's owner go while a notification is
// posted: the removed and the gone are not called, the added one hears the next post.
TEST_F(ServicesTest, AnObserverNeverOutlivesItsOwner) {
    auto& nc = director().notificationCenter();
    std::vector<std::string> heard;
    auto first = Node::create(), second = Node::create(), added = Node::create();
    auto doomed = Node::create();
    // hear works through a member, so calling it after the node is destroyed would touch freed
    // memory instead of passing quietly.
    struct Owned : Node {
        std::vector<std::string>* heard = nullptr;
        void hear() { heard->push_back("doomed"); }
    };
    auto gone = make<Owned>();
    gone->heard = &heard;
    bool addedOnce = false;
    // Registered first, and the test relies on its being called first: it changes the list while
    // the other two are still waiting for their turn.
    nc.addObserver(first.get(), "n", [&] {
        heard.push_back("first");
        nc.removeObserver(second.get(), "n");
        if (!addedOnce) nc.addObserver(added.get(), "n", [&] { heard.push_back("added"); });
        // Without this flag the second post would register the observer again and the count below
        // would be 3.
        addedOnce = true;
        gone = nullptr;  // its owner lets it go without removing its observer
    });
    nc.addObserver(second.get(), "n", [&] { heard.push_back("second"); });
    // A plain pointer, because a captured handle would keep the node alive and the release inside
    // the post would destroy nothing.
    Owned* raw = gone.get();
    nc.addObserver(raw, "n", [raw] { raw->hear(); });
    nc.post("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    nc.post("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
    // Those left are first and added: second was removed by hand, and the destroyed node's
    // registration went with it.
    EXPECT_EQ(nc.observerCount("n"), 2u);

    // A node destroyed outside any post takes its registrations with it.
    nc.addObserver(doomed.get(), "m", [&] { heard.push_back("doomed"); });
    doomed = nullptr;
    heard.clear();
    nc.post("m");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(nc.observerCount("m"), 0u);
}

TEST_F(ServicesTest, TextureCacheDropsUnusedPicturesAndReloadsTheRest) {
    auto& cache = director().textureCache();
    { auto s = Sprite::create("gfx/sheet.png"); }
    auto kept = Sprite::create("gfx/box.png");
    // The first sprite is already gone at the end of its block, yet its picture stays cached until
    // unused ones are removed explicitly.
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.removeUnusedTextures(), 1);
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"gfx/box.png"}));
    cache.reloadAllTextures();
    EXPECT_EQ(kept->contentSize(), (Size{100, 50}));
    // One entry, for box.png: a picture dropped from the cache is not loaded again.
    EXPECT_EQ(host_->find("texture", Json::object().set("op", "reload")).size(), 1u);
}

}  // namespace
