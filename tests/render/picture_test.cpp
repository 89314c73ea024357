// PNG pictures: every colour type decodes the same through both decoders, premultiplied;
// broken files are refused; screenshots read back as drawn.
#include <png.h>

#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/temp_dir.h"
#include "gles/png_image.h"
#include "render_fixture.h"

namespace rt {
namespace {

// Writes a 4 × 2 picture stored in a libpng format (grey, palette, no alpha …) from RGBA values:
// libpng converts while reading the RGBA picture back in that format.
void writeFormat(const std::string& path, png_uint_32 format, const std::vector<uint8_t>& rgba) {
    png_image w;
    // libpng's simplified interface wants a zeroed structure with its version set before the first
    // call.
    std::memset(&w, 0, sizeof w);
    w.version = PNG_IMAGE_VERSION;
    w.width = 4;
    w.height = 2;
    w.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size; the second one writes. A row stride
    // of 0 lets libpng take it from the width and format.
    ASSERT_TRUE(png_image_write_to_memory(&w, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> mem(size);
    ASSERT_TRUE(png_image_write_to_memory(&w, mem.data(), &size, 0, rgba.data(), 0, nullptr));
    png_image r;
    std::memset(&r, 0, sizeof r);
    r.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&r, mem.data(), size));
    // The format must be set after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE depends on it: this picture takes 32 bytes as RGBA but 16 as grey with alpha.
    r.format = format;
    // The zeroed buffer matters for formats without alpha: with no background colour passed,
    // libpng blends see-through pixels onto what the buffer holds, here black. The colour map has
    // room for 256 entries of four bytes.
    std::vector<uint8_t> converted(PNG_IMAGE_SIZE(r)), colormap(256 * 4);
    const bool palette = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    ASSERT_TRUE(png_image_finish_read(&r, nullptr, converted.data(), 0, palette ? colormap.data() : nullptr));
    // After reading, r still carries the size, the format and the number of palette colours, so it
    // can describe the picture to the writer.
    ASSERT_TRUE(png_image_write_to_file(&r, path.c_str(), 0, converted.data(), 0, palette ? colormap.data() : nullptr));
}

TEST(PngImage, EveryColourTypeDecodesAlikeThroughBothDecoders) {
    // The first row is opaque; the second holds a half-clear colour, a fully clear pixel that
    // still stores a colour, an opaque grey and a faint black.
    const std::vector<uint8_t> rgba = {255, 0,   0,  255, 0,  255, 0,  255, 0,   0,   255, 255, 255, 255, 255, 255,
                                       200, 100, 50, 128, 10, 20,  30, 0,   128, 128, 128, 255, 0,   0,   0,   64};
    struct Case {
        const char* name;
        png_uint_32 format;
    };
    const Case cases[] = {{"rgba", PNG_FORMAT_RGBA},
                          {"rgb", PNG_FORMAT_RGB},
                          {"grey", PNG_FORMAT_GRAY},
                          {"grey + alpha", PNG_FORMAT_GA},
                          {"palette with alpha", PNG_FORMAT_RGBA_COLORMAP}};
    const testfiles::TempDir dir;
    const std::string path = (dir.path() / "format.png").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFormat(path, c.format, rgba);
        gles::Image a, b;
        ASSERT_TRUE(gles::decodePng(path, a, gles::PngDecoder::Libpng));
        ASSERT_TRUE(gles::decodePng(path, b, gles::PngDecoder::Stb));
        EXPECT_EQ(a.width, 4);
        EXPECT_EQ(a.height, 2);
        // Compared byte for byte, so both decoders must also round alike when they premultiply.
        EXPECT_EQ(a.rgba, b.rgba);
    }
    // Premultiplied: half-transparent (200, 100, 50) becomes (100, 50, 25); a clear pixel is all zero.
    writeFormat(path, PNG_FORMAT_RGBA, rgba);
    gles::Image img;
    ASSERT_TRUE(gles::decodePng(path, img));
    // Bytes 16 to 23 are the first two pixels of the second row. 200 × 128 / 255 is 100.4 and
    // becomes 100; the clear pixel's stored (10, 20, 30) is multiplied by 0.
    EXPECT_EQ(std::vector<uint8_t>(img.rgba.begin() + 16, img.rgba.begin() + 24),
              (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
}

TEST(PngImage, BrokenFilesAreRefused) {
    const testfiles::TempDir folder;
    const std::string dir = folder.path().string();
    const std::vector<uint8_t> px(16 * 16 * 4, 200);
    ASSERT_TRUE(gles::writePng(dir + "/good.png", 16, 16, px.data()));
    std::ifstream in(dir + "/good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Half the file still begins with a valid PNG signature, so the refusal cannot rest on the
    // first bytes alone.
    std::ofstream(dir + "/truncated.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir + "/text.png") << "hello";
    std::ofstream(dir + "/empty.png");
    for (const char* f : {"/truncated.png", "/text.png", "/empty.png", "/absent.png"}) {
        for (auto d : {gles::PngDecoder::Libpng, gles::PngDecoder::Stb}) {
            gles::Image img;
            EXPECT_FALSE(gles::decodePng(dir + f, img, d)) << f;
            // A refused file must not leave a half-decoded picture behind for the caller.
            EXPECT_TRUE(img.empty());
        }
    }
    std::string error;
    // The folder does not exist, so the write has to fail, and the caller must be told why through
    // the optional error text.
    EXPECT_FALSE(gles::writePng(dir + "/no/such/dir/x.png", 16, 16, px.data(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngImage, OpacityIsFoundWhilePremultiplying) {
    const testfiles::TempDir dir;
    const std::string path = (dir.path() / "opaque.png").string();
    std::vector<uint8_t> px(32 * 8 * 4, 255);
    for (auto d : {gles::PngDecoder::Libpng, gles::PngDecoder::Stb}) {
        ASSERT_TRUE(gles::writePng(path, 32, 8, px.data()));
        gles::Image img;
        ASSERT_TRUE(gles::decodePng(path, img, d));
        EXPECT_TRUE(img.opaque);
        // One alpha step on the final byte of the buffer: a scan that stops early or skips the
        // tail of a row would still call the picture opaque.
        px[px.size() - 1] = 254;  // the very last pixel, barely see-through
        ASSERT_TRUE(gles::writePng(path, 32, 8, px.data()));
        // img is reused on purpose: its flag is true from the decode before and has to be set
        // back.
        ASSERT_TRUE(gles::decodePng(path, img, d));
        EXPECT_FALSE(img.opaque);
        // Restored so that the next decoder starts from a fully opaque picture again.
        px[px.size() - 1] = 255;
    }
}

// A picture decoded again reuses the memory the first one had: the heap keeps picture-sized
// blocks instead of handing them back to the kernel, which would have to fault every page in anew.
TEST(PngImage, DecodingAPictureAgainTakesNoNewPages) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap's policy is glibc's own (a sanitizer brings its own allocator)";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The inner test needs its own #if, because a preprocessor without __has_feature could not
    // parse the call in the #elif line.
    GTEST_SKIP() << "a sanitizer brings its own allocator";
#endif
#endif
    const testfiles::TempDir dir;
    const std::string path = (dir.path() / "large.png").string();
    std::vector<uint8_t> px(1024 * 768 * 4, 200);
    ASSERT_TRUE(gles::writePng(path, 1024, 768, px.data()));
    // Counts page faults served without disk access, such as the first touch of a newly mapped
    // page. RUSAGE_THREAD leaves other threads out, so the decode must run on this one.
    auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_minflt;
    };
    // Warm-up: each round frees its picture at the end of the scope, so the heap has grown to its
    // steady size before counting starts.
    for (int round = 0; round < 2; ++round) {
        gles::Image img;
        ASSERT_TRUE(gles::decodePng(path, img));
    }
    const long before = faults();
    {
        gles::Image img;
        ASSERT_TRUE(gles::decodePng(path, img));
    }
    // 3 MB of pixels are 768 pages; a few faults for the file's own buffers are allowed.
    EXPECT_LT(faults() - before, 64);
}

class DecodeAheadTest : public RenderTest {};

// A picture decoded on the texture cache's worker is the very picture decoded when asked for:
// same size, same pixels, same blending.
TEST_F(DecodeAheadTest, APictureDecodedAheadDrawsAsOneDecodedWhenAskedFor) {
    // The left half is opaque red and the right half blue at alpha 128, so one picture shows both
    // plain drawing and blending.
    writePicture(assets() / "gfx/half.png", 200, 100, [](int x, int) {
        return x < 100 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 128};
    });
    writeSolid(assets() / "gfx/back.png", 1024, 768, {0, 255, 0, 255});
    auto& cache = director().textureCache();
    cache.prefetch({"gfx/half.png", "gfx/back.png"});
    // The decoding runs on a worker, so without this wait the count below would depend on timing.
    cache.waitForPrefetch();
    ASSERT_EQ(cache.prefetchedCount(), 2u);
    auto* layer = runLayer();
    auto back = eng::Sprite::create("gfx/back.png");
    back->setPosition(512, 384);
    layer->addChild(back.get());
    auto s = eng::Sprite::create("gfx/half.png");
    s->setPosition(512, 384);
    layer->addChild(s.get());
    // Creating the two sprites took both pictures out of the prefetched store, so what is drawn
    // below is the worker's result.
    EXPECT_EQ(cache.prefetchedCount(), 0u);
    EXPECT_EQ(s->contentSize(), (eng::Size{200, 100}));
    EXPECT_TRUE(back->texture()->opaque());
    EXPECT_FALSE(s->texture()->opaque());
    draw();
    // The sprite spans x = 412 to 612 with its colours meeting at 512, so 450 is in the red and
    // 570 in the blue. The last point, (100, 100), sees only the background.
    EXPECT_TRUE(near(at(450, 384), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(570, 384), {0, 127, 128, 255}));  // half blue over green
    EXPECT_TRUE(near(at(100, 100), {0, 255, 0, 255}));
}

class ScreenshotTest : public RenderTest {};

TEST_F(ScreenshotTest, AScreenshotHoldsTheFrameTopRowFirst) {
    writePicture(assets() / "split.png", 1024, 768, [](int, int y) {
        return y < 384 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    });
    auto* layer = runLayer();
    auto s = eng::Sprite::create("split.png");
    s->setPosition(512, 384);
    layer->addChild(s.get());
    draw();
    const auto file = assets() / "shot.png";
    ASSERT_TRUE(context().writeScreenshot(file.string()));
    gles::Image shot;
    ASSERT_TRUE(gles::decodePng(file.string(), shot));
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    auto px = [&](int x, int y) {
        // Alpha is filled in as 255 and not read, so only the colours are compared.
        return Rgba{shot.rgba[size_t(y * 1024 + x) * 4], shot.rgba[size_t(y * 1024 + x) * 4 + 1],
                    shot.rgba[size_t(y * 1024 + x) * 4 + 2], 255};
    };
    // GL hands rows back from the bottom up; a screenshot written in that order would have blue
    // here and red at row 700.
    EXPECT_TRUE(near(px(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(px(10, 700), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace rt
