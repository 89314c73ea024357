// Pictures the asset folder cannot give: each keeps the size the manifest gives it, so every
// scene stays reachable by the same touches; the warning says what was wrong with the file.
#include <filesystem>
#include <fstream>

#include "book_fixture.h"
#include "front/SceneMenu.h"

using namespace booktest;
using eng::Json;

namespace {

class Assets : public BookTest {
protected:
    book::BookHost::Options inFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        auto o = options();
        o.assetRoot = folder.string();
        return o;
    }
    // Taps the button kept in `name` once its scene is on, and waits out the half second the
    // press pulse takes before it leaves.
    void press(const char* name) {
        tap(name);
        at(host().now() + 0.6);
    }
    std::string running() const { return eng::director().runningScene()->name(); }
};

TEST_F(Assets, WithAnEmptyAssetFolderEveryDestinationOfTheMenuIsReached) {
    ::testing::internal::CaptureStderr();
    start(inFolder(dir_ / "empty"));
    at(7.5);
    ASSERT_EQ(running(), "SceneMenu");
    EXPECT_EQ(node("btnCerita")->contentSize(), eng::Size(220, 180));

    // A story page and the next, and home again.
    tap("btnCerita");
    at(8.7);
    tap("preview[0]");
    press("btnBacaSendiri");
    at(11.0);
    EXPECT_EQ(running(), "SceneRead01");
    press("btnNext");
    at(13.0);
    EXPECT_EQ(running(), "SceneRead02");
    press("btnHome");
    at(15.0);
    EXPECT_EQ(running(), "SceneMenu");

    // A game, then the exit dialog's way out.
    tap("btnBermain");
    at(16.2);
    press("btnPermainan[0]");
    at(20.0);
    EXPECT_EQ(running(), "SceneGame01");
    host().back();
    at(22.0);
    ASSERT_EQ(running(), "SceneMenu");
    host().back();
    at(23.2);
    tap("btnKeluar");
    at(23.5);
    EXPECT_EQ(running(), "SceneBye");
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("warning: missing asset \"gfx/ButtonCerita.png\""), std::string::npos);
    EXPECT_NE(host().first("texture", Json::object().set("op", "missing").set("file", "gfx/ButtonCerita.png")),
              nullptr);
}

// The menu's own pictures, one of each fault, beside the pack's others: each button still opens
// its panel, and the warning names the fault.
TEST_F(Assets, ABrokenOrOversizedPictureKeepsTheManifestsSizeAndSaysWhy) {
    const std::filesystem::path pack = STORYBOOK_DEFAULT_ASSETS, folder = dir_ / "partial";
    std::filesystem::copy(pack, folder, std::filesystem::copy_options::recursive);
    auto cut = [&](const char* file, size_t keep) {
        std::string bytes;
        {
            std::ifstream in(folder / file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
    };
    cut("gfx/ButtonCerita.png", 100);  // a download that stopped half way
    {
        // A header that claims 60000 x 60000 pixels, with nothing behind it.
        std::ifstream in(folder / "gfx/ButtonBermain.png", std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        const unsigned char big[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
        bytes.replace(16, 8, reinterpret_cast<const char*>(big), 8);
        std::ofstream(folder / "gfx/ButtonBermain.png", std::ios::binary | std::ios::trunc) << bytes.substr(0, 33);
    }
    std::filesystem::remove(folder / "gfx/ButtonMenu.png");

    ::testing::internal::CaptureStderr();
    start(inFolder(folder), &SceneMenu::scene);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    struct Case {
        const char* button;
        eng::Size size;
        std::string warning;
    };
    for (const Case& c : {
             Case{"btnCerita", {220, 180}, "warning: cannot decode picture \"gfx/ButtonCerita.png\""},
             Case{"btnBermain",
                  {220, 180},
                  "warning: picture \"gfx/ButtonBermain.png\" is 60000 x 60000 pixels, more than the 4096 a side"},
             Case{"btnMenu", {100, 100}, "warning: missing asset \"gfx/ButtonMenu.png\""},
         }) {
        SCOPED_TRACE(c.button);
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        EXPECT_EQ(node(c.button)->contentSize(), c.size);
        auto* texture = nodeAs<eng::Sprite>(c.button)->texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isMissing());
    }
    EXPECT_FALSE(nodeAs<eng::Sprite>("bgMenu")->texture()->isMissing());
    auto* menu = book().layer<SceneMenu>();
    at(3.0);
    tap("btnMenu");
    EXPECT_TRUE(menu->isSettingsActive());
}

}  // namespace
