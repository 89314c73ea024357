// Damaged font files never crash the text rasteriser. Each kind of damage to the two fonts of the
// asset pack (one with TrueType outlines, one with CFF outlines) is fed to it: cut files, a
// directory that points outside the file, fields that promise more than their table holds,
// glyphs made of themselves, and a fixed seeded set of flipped bytes. A font that fails its check
// is refused with one warning and its text drawn in the stand-in face; the fonts as shipped, and
// every font installed on this machine, pass the check untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/headless_host.h"
#include "font_check.h"
#include "text_raster.h"

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

unsigned get16(const Bytes& b, size_t at) { return unsigned(b[at]) << 8 | b[at + 1]; }
uint32_t get32(const Bytes& b, size_t at) { return uint32_t(get16(b, at)) << 16 | get16(b, at + 2); }
void put16(Bytes& b, size_t at, unsigned v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xFFFF);
}

struct Entry {
    std::string tag;
    size_t record;  // where its directory record is
    uint32_t offset, length;
};

std::vector<Entry> directory(const Bytes& font) {
    std::vector<Entry> out;
    for (unsigned i = 0; i < get16(font, 4); ++i) {
        const size_t rec = 12 + 16 * size_t(i);
        out.push_back({std::string(font.begin() + long(rec), font.begin() + long(rec) + 4), rec, get32(font, rec + 8),
                       get32(font, rec + 12)});
    }
    return out;
}

const Entry* findTable(const std::vector<Entry>& dir, const std::string& tag) {
    for (const Entry& e : dir)
        if (e.tag == tag) return &e;
    return nullptr;
}

struct Damage {
    std::string what;
    Bytes bytes;
    bool mustRefuse;
};

// The damage done to one font, the same on every run.
std::vector<Damage> damagesOf(const Bytes& font, unsigned seed) {
    std::vector<Damage> out;
    const auto dir = directory(font);
    auto changed = [&](const std::string& what, bool refuse, auto&& change) {
        Bytes b = font;
        change(b);
        out.push_back({what, std::move(b), refuse});
    };
    // Cut files.
    for (size_t size : {size_t(1), size_t(4), size_t(12), 12 + 16 * dir.size(), size_t(1370)})
        out.push_back(
            {"cut to " + std::to_string(size) + " bytes", Bytes(font.begin(), font.begin() + long(size)), true});
    for (size_t size : {font.size() / 2, font.size() - 1})
        out.push_back(
            {"cut to " + std::to_string(size) + " bytes", Bytes(font.begin(), font.begin() + long(size)), false});
    // Directory entries that point outside the file or promise more than it holds.
    for (const char* tag : {"head", "maxp", "hhea", "hmtx", "cmap", "loca", "glyf", "CFF ", "kern", "GPOS"}) {
        const Entry* e = findTable(dir, tag);
        if (!e) continue;
        const std::string name = std::string(tag);
        const size_t size = font.size();
        changed(name + " offset past the end", true, [&](Bytes& b) { put32(b, e->record + 8, uint32_t(size + 16)); });
        changed(name + " offset that wraps", true, [&](Bytes& b) { put32(b, e->record + 8, 0xFFFFFFF0u); });
        changed(name + " length past the end", true,
                [&](Bytes& b) { put32(b, e->record + 12, uint32_t(size - e->offset + 1)); });
        changed(name + " length of 8", name != "maxp", [&](Bytes& b) { put32(b, e->record + 12, 8); });
        changed(name + " offset moved by 3", false, [&](Bytes& b) { put32(b, e->record + 8, e->offset + 3); });
    }
    // Fields that promise more than their tables hold.
    const Entry* maxp = findTable(dir, "maxp");
    const Entry* hhea = findTable(dir, "hhea");
    const Entry* head = findTable(dir, "head");
    const Entry* cmap = findTable(dir, "cmap");
    changed("65535 glyphs", true, [&](Bytes& b) { put16(b, maxp->offset + 4, 0xFFFF); });
    changed("no glyph widths", true, [&](Bytes& b) { put16(b, hhea->offset + 34, 0); });
    changed("an em of 0", true, [&](Bytes& b) { put16(b, head->offset + 18, 0); });
    changed("character map past its table", true, [&](Bytes& b) {
        for (unsigned i = 0; i < get16(b, cmap->offset + 2); ++i) put32(b, cmap->offset + 4 + 8 * i + 4, 0x00FFFFF0u);
    });
    changed("character map of 30000 segments", true, [&](Bytes& b) {
        for (unsigned i = 0; i < get16(b, cmap->offset + 2); ++i) {
            const size_t sub = cmap->offset + get32(b, cmap->offset + 4 + 8 * i + 4);
            if (get16(b, sub) == 4) put16(b, sub + 6, 60000);
        }
    });
    if (const Entry* gpos = findTable(dir, "GPOS"); gpos && gpos->length < 0xFFFF)
        changed("pair positioning past its table", true, [&](Bytes& b) { put16(b, gpos->offset + 8, 0xFFFF); });
    if (const Entry* loca = findTable(dir, "loca"); loca) {
        const Entry* glyf = findTable(dir, "glyf");
        const bool longLoca = get16(font, head->offset + 50) == 1;
        auto location = [&](const Bytes& b, unsigned g) {
            return longLoca ? get32(b, loca->offset + 4 * g) : 2 * get16(b, loca->offset + 2 * g);
        };
        changed("unknown glyph location format", true, [&](Bytes& b) { put16(b, head->offset + 50, 7); });
        changed("glyph locations out of order", true, [&](Bytes& b) {
            if (longLoca)
                put32(b, loca->offset + 4 * 5, 0x7FFFFFF0u);
            else
                put16(b, loca->offset + 2 * 5, 0xFFFF);
        });
        // A glyph with an outline made a composite of itself.
        unsigned g = 1;
        while (location(font, g + 1) - location(font, g) < 16) ++g;
        changed("a glyph made of itself", true, [&](Bytes& b) {
            const size_t at = glyf->offset + location(b, g);
            put16(b, at, 0xFFFF);
            put16(b, at + 10, 0x0002);  // offsets as bytes, no more parts
            put16(b, at + 12, g);
        });
        changed("a glyph with its contours out of order", true, [&](Bytes& b) {
            const size_t at = glyf->offset + location(b, g);
            put16(b, at, 2);
            put16(b, at + 10, 9);
            put16(b, at + 12, 3);
        });
    }
    // Flipped bytes, anywhere in the file or inside one of the tables read.
    std::mt19937 rng(seed);
    auto pick = [&rng](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    for (int v = 0; v < 48; ++v) {
        Bytes b = font;
        const Entry& t = dir[pick(dir.size())];
        const bool inTable = v % 2 == 1 && t.offset + t.length <= font.size() && t.length > 0;
        const size_t flips = 1 + pick(6);
        for (size_t k = 0; k < flips; ++k) {
            const size_t at = inTable ? t.offset + pick(t.length) : pick(font.size());
            b[at] ^= uint8_t(1 + pick(255));
        }
        out.push_back({"flipped bytes #" + std::to_string(v), std::move(b), false});
    }
    return out;
}

class FontDamage : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("font-damage-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "fonts");
        eng::HeadlessHost::Options o;
        o.assetRoot = dir_.string();
        host_ = std::make_unique<eng::HeadlessHost>(o);
    }
    void TearDown() override {
        host_.reset();
        fs::remove_all(dir_);
    }

    // Measures and draws a line and a boxed paragraph in the font; what is drawn is only asked
    // not to crash.
    void draw(const Bytes& bytes) {
        std::ofstream(dir_ / "fonts/Damaged.ttf", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        gles::TextRaster raster;
        gles::Image image;
        raster.measure("fonts/Damaged.ttf", 40, kText);
        raster.render("fonts/Damaged.ttf", 40, kText, {}, 1.0f, image);
        raster.render("fonts/Damaged.ttf", 24, kText, {{300, 200}, eng::HAlign::Left, eng::VAlign::Top}, 2.0f, image);
    }

    static constexpr const char* kText =
        "Tiwu Sambarunga: Raja & Permaisuri, 12 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 AV To";
    fs::path dir_;
    std::unique_ptr<eng::HeadlessHost> host_;
};

TEST_F(FontDamage, EveryKindOfDamageIsRefusedOrDrawnWithoutACrash) {
    unsigned seed = 32;
    for (const char* name : {"ARLRDBD.TTF", "MarkerFelt.ttf"}) {
        const Bytes font = readFile(fs::path(STORYBOOK_DEFAULT_ASSETS) / "fonts" / name);
        ASSERT_GT(font.size(), 1370u) << name;
        EXPECT_EQ(gles::fontProblem(font.data(), font.size()), "") << name;
        int refused = 0;
        const auto damages = damagesOf(font, seed++);
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(name) + ": " + d.what);
            const std::string why = gles::fontProblem(d.bytes.data(), d.bytes.size());
            if (d.mustRefuse) {
                EXPECT_NE(why, "");
            }
            refused += !why.empty();
            testing::internal::CaptureStderr();
            draw(d.bytes);
            const std::string warnings = testing::internal::GetCapturedStderr();
            if (!why.empty()) {
                // One warning for the three uses, naming the file and why.
                EXPECT_EQ(warnings.find("Damaged.ttf\" is not used: " + why), warnings.rfind("Damaged.ttf"))
                    << warnings;
                EXPECT_NE(warnings.find("Damaged.ttf\" is not used: " + why), std::string::npos) << warnings;
            }
        }
        // The flips are not all caught by the first check: most damage is left to the later ones.
        EXPECT_LT(refused, int(damages.size())) << name;
    }
}

// The check refuses nothing that is a sound font: every font installed here passes it.
TEST_F(FontDamage, EveryInstalledFontPassesTheCheck) {
    int checked = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator("/usr/share/fonts", ec)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
        const Bytes font = readFile(entry.path());
        EXPECT_EQ(gles::fontProblem(font.data(), font.size()), "") << entry.path();
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no fonts installed";
}

}  // namespace
