// The settings store and the files it meets: links, files it may not read, hand-written files.
#include <sys/stat.h>

#include <fstream>

#include "engine_fixture.h"
#include "fsync_spy.h"
#include "read_override.h"

using namespace eng;
using enginetest::EngineTest;
namespace fs = std::filesystem;

namespace {

class StoreFiles : public EngineTest {
protected:
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Opens a store at `path`, returning what it logged.
    static std::string openLogged(KeyValueStore& s, const fs::path& path) {
        ::testing::internal::CaptureStderr();
        s.open(path.string());
        return ::testing::internal::GetCapturedStderr();
    }
    static std::string setLogged(KeyValueStore& s, bool value, bool* saved = nullptr) {
        ::testing::internal::CaptureStderr();
        const bool ok = s.setBool("MUSIC", value);
        if (saved) *saved = ok;
        return ::testing::internal::GetCapturedStderr();
    }
};

// A settings path that is a link is read and written through to the file it leads to, however
// many links lead there and wherever the file lies; the links stay as they were.
TEST_F(StoreFiles, ALinkedSettingsFileIsWrittenThroughTheLink) {
    const fs::path target = dir_ / "elsewhere" / "real.txt";
    write(target, "storybook-store 1\nMUSIC=false\nOTHER=1\n");
    struct Case {
        const char* what;
        fs::path link;
        std::vector<std::pair<fs::path, fs::path>> links;  // where, to what
    };
    const Case cases[] = {
        {"an absolute link", dir_ / "a" / "settings.txt", {{dir_ / "a" / "settings.txt", target}}},
        {"a relative link", dir_ / "b" / "settings.txt", {{dir_ / "b" / "settings.txt", "../elsewhere/real.txt"}}},
        {"a link to a link",
         dir_ / "c" / "settings.txt",
         {{dir_ / "c" / "settings.txt", "middle.txt"}, {dir_ / "c" / "middle.txt", target}}},
    };
    bool music = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [where, to] : c.links) {
            fs::create_directories(where.parent_path());
            fs::create_symlink(to, where);
        }
        KeyValueStore s;
        EXPECT_EQ(openLogged(s, c.link), "");
        EXPECT_EQ(s.getBool("MUSIC", !music), !music);
        enginetest::clearSyncedPaths();
        EXPECT_EQ(setLogged(s, music), "");
        // The new file is made beside the file itself and renamed there.
        const std::vector<std::string> synced = enginetest::syncedPaths();
        ASSERT_EQ(synced.size(), 2u);
        EXPECT_EQ(synced[0], fs::canonical(target.parent_path()).string() + "/real.txt.tmp");
        EXPECT_EQ(synced[1], fs::canonical(target.parent_path()).string());
        EXPECT_EQ(read(target), std::string("storybook-store 1\nMUSIC=") + (music ? "true" : "false") + "\nOTHER=1\n");
        for (auto& [where, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(where)) << where;
            EXPECT_EQ(fs::read_symlink(where), to);
            EXPECT_FALSE(fs::exists(where.string() + ".tmp"));
        }
        KeyValueStore again;
        again.open(c.link.string());
        EXPECT_EQ(again.getBool("MUSIC", !music), music);
        music = !music;
    }
}

// A link that leads nowhere, or round in a loop, is reported when the store opens; the settings
// hold for the session, and the link stays as it was, nothing made where it points.
TEST_F(StoreFiles, ADanglingOrLoopingLinkIsReportedAndLeftAlone) {
    struct Case {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;
        std::string why;
    };
    const fs::path link = dir_ / "settings.txt";
    const Case cases[] = {
        {"a dangling link", {{link, dir_ / "gone" / "real.txt"}}, "it is a link to nothing"},
        {"a dangling link in the folder", {{link, "real.txt"}}, "it is a link to nothing"},
        {"a link to itself", {{link, "settings.txt"}}, "its links go round in a loop"},
        {"two links to each other",
         {{link, "other.txt"}, {dir_ / "other.txt", "settings.txt"}},
         "its links go round in a loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [where, to] : c.links) fs::create_symlink(to, where);
        KeyValueStore s;
        const std::string warning = openLogged(s, link);
        EXPECT_NE(warning.find("the settings file \"" + link.string() + "\" is not read or written: " + c.why),
                  std::string::npos)
            << warning;
        EXPECT_NE(warning.find("changes hold until the app ends"), std::string::npos) << warning;
        bool saved = true;
        EXPECT_EQ(setLogged(s, false, &saved), "");
        EXPECT_FALSE(saved);
        EXPECT_FALSE(s.getBool("MUSIC", true));
        EXPECT_EQ(setLogged(s, true), "");  // told once, when it was found
        EXPECT_TRUE(s.getBool("MUSIC", false));
        for (auto& [where, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(where)) << where;
            EXPECT_EQ(fs::read_symlink(where), to);
            fs::remove(where);
        }
        EXPECT_FALSE(fs::exists(dir_ / "gone"));
        EXPECT_FALSE(fs::exists(dir_ / "real.txt"));
    }
}

// A settings file that is there but cannot be read (no read permission) is never written over:
// it is reported once, and the changes hold for the session. Root reads such a file all the
// same, so this runs on a thread that obeys file modes.
TEST_F(StoreFiles, AnUnreadableSettingsFileIsNeverWrittenOver) {
    const fs::path file = dir_ / "settings.txt";
    const std::string text = "storybook-store 1\nMUSIC=false\nOTHER=1\n";
    write(file, text);
    fs::permissions(file, fs::perms::none);
    const bool ran = enginetest::runObeyingFileModes([&] {
        KeyValueStore s;
        const std::string warning = openLogged(s, file);
        EXPECT_NE(warning.find("cannot read the settings file \"" + file.string() + "\": Permission denied"),
                  std::string::npos)
            << warning;
        EXPECT_NE(warning.find("it is not written over and changes hold until the app ends"), std::string::npos)
            << warning;
        EXPECT_TRUE(s.getBool("MUSIC", true));
        bool saved = true;
        EXPECT_EQ(setLogged(s, false, &saved), "");
        EXPECT_FALSE(saved);
        EXPECT_FALSE(s.getBool("MUSIC", true));
        EXPECT_EQ(setLogged(s, true), "");
        EXPECT_TRUE(s.getBool("MUSIC", false));
    });
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (!ran) GTEST_SKIP() << "no thread here obeys file modes";
    EXPECT_EQ(read(file), text);
    EXPECT_EQ(fs::status(file).type(), fs::file_type::regular);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// Plain "key=value" lines without the store's header line are a settings file too, the last line
// with or without its line break; the next write puts the header in.
TEST_F(StoreFiles, AFileOfPlainLinesWithoutTheHeaderIsRead) {
    struct Case {
        std::string text, warning;
        bool music;
        const char* other;
    };
    const Case cases[] = {
        {"MUSIC=false\n", "", false, nullptr},
        {"MUSIC=false", "", false, nullptr},
        {"OTHER=1\nMUSIC=false", "", false, "1"},
        {"\nMUSIC=false\n\nOTHER=a=b\n", "", false, "a=b"},
        {"MUSIC=false\nnonsense\n=x\nOTHER=1\n", "2 lines of the settings file", false, "1"},
        {"MUSIC=false\n\x01\x02=\n", "is not a settings file", true, nullptr},
        {"just some words\n", "is not a settings file", true, nullptr},
        {"\n\n", "is not a settings file", true, nullptr},
    };
    const fs::path file = dir_ / "settings.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(file, c.text);
        KeyValueStore s;
        const std::string warning = openLogged(s, file);
        if (c.warning.empty())
            EXPECT_EQ(warning, "");
        else
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        EXPECT_EQ(s.getBool("MUSIC", true), c.music);
        EXPECT_EQ(s.getRaw("OTHER").value_or("none"), c.other ? c.other : "none");
    }
    write(file, "OTHER=1\nMUSIC=false");
    KeyValueStore s;
    s.open(file.string());
    ASSERT_TRUE(s.setBool("MUSIC", true));
    EXPECT_EQ(read(file), "storybook-store 1\nMUSIC=true\nOTHER=1\n");
}

}  // namespace
