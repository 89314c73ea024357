// A fresh director on a virtual clock for each test, with small PNG files as pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_host.h"

namespace enginetest {

// A frame's length comes from the engine itself, so tolerances given in frames keep up with it.
constexpr double kFrame = eng::kFrameSeconds;

// A PNG file byte by byte: signature, then chunks with their checksums.
class PngBytes {
public:
    PngBytes() { bytes_.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}); }
    // The length counts the data alone, while the checksum runs over type and data, so `start` is
    // taken after the length is written.
    void chunk(const std::string& type, const std::vector<uint8_t>& data) {
        put32(uint32_t(data.size()));
        const size_t start = bytes_.size();
        bytes_.insert(bytes_.end(), type.begin(), type.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        // CRC-32 bit by bit, low bit first: it starts from all ones and is inverted at the end.
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = start; i < bytes_.size(); ++i) {
            crc ^= bytes_[i];
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        put32(crc ^ 0xFFFFFFFFu);
    }
    static std::vector<uint8_t> header(int w, int h) {
        std::vector<uint8_t> d;
        for (uint32_t v : {uint32_t(w), uint32_t(h)})
            for (int s = 24; s >= 0; s -= 8) d.push_back(uint8_t(v >> s));
        d.insert(d.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
        return d;
    }
    // A zlib stream of stored blocks holding w × h transparent RGBA pixels.
    static std::vector<uint8_t> pixels(int w, int h) {
        // Each row is led by a filter byte, 0 for none. A picture of 100 × 50 gives 50 × 401 =
        // 20050 bytes, one block; 300 × 100 gives 120100 bytes, split into 65535 and 54565.
        std::vector<uint8_t> raw(size_t(h) * (1 + size_t(w) * 4), 0);
        std::vector<uint8_t> z = {0x78, 0x01};
        // The second condition lets an empty picture through once, since the stream still needs a
        // block marked as last.
        for (size_t at = 0; at < raw.size() || at == 0;) {
            const size_t n = std::min<size_t>(raw.size() - at, 65535);
            const bool last = at + n == raw.size();
            // A stored block starts with its last-block flag, then its length and the length's
            // complement, both low byte first.
            z.insert(z.end(), {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
            z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
            at += n;
            if (last) break;
        }
        // Adler-32 covers the raw rows, not the block headers, and is stored high byte first,
        // unlike the block lengths.
        uint32_t a = 1, b = 0;
        for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
        for (int s = 24; s >= 0; s -= 8) z.push_back(uint8_t(((b << 16) | a) >> s));
        return z;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void put32(uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) bytes_.push_back(uint8_t(v >> s));
    }
    std::vector<uint8_t> bytes_;
};

inline void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// A whole, valid PNG of w × h transparent pixels.
inline std::vector<uint8_t> pngBytes(int w, int h) {
    PngBytes png;
    png.chunk("IHDR", PngBytes::header(w, h));
    png.chunk("IDAT", PngBytes::pixels(w, h));
    png.chunk("IEND", {});
    return png.bytes();
}

inline void writePng(const std::filesystem::path& file, int w, int h) { writeBytes(file, pngBytes(w, h)); }

// Each test gets a folder named after its process and itself, so test programs running side by
// side do not share files. SetUp clears what an earlier run left there and writes the pictures
// before the host is given the folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        writePng(dir_ / "gfx/box.png", 100, 50);
        writePng(dir_ / "gfx/sheet.png", 300, 100);
        eng::HeadlessHost::Options o;
        o.assetRoot = dir_.string();
        o.storePath = (dir_ / "store.txt").string();
        host_ = std::make_unique<eng::HeadlessHost>(o);
        scene_ = eng::Scene::create();
        scene_->setName("Test");
        layer_ = eng::make<eng::Layer>();
        scene_->addChild(layer_.get());
        eng::director().runWithScene(scene_);
    }
    void TearDown() override {
        // The fixture lets go of its nodes while the host still exists, and the folder goes last
        // because the host was given paths inside it.
        layer_ = nullptr;
        scene_ = nullptr;
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Runs whole frames for `seconds`.
    void run(double seconds) { host_->advance(seconds); }
    // The returned reference keeps the node alive even after a test takes it out of the layer.
    eng::Ref<eng::Node> addNode() {
        auto n = eng::Node::create();
        layer_->addChild(n.get());
        return n;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::HeadlessHost> host_;
    eng::Ref<eng::Scene> scene_;
    eng::Ref<eng::Layer> layer_;
};

}  // namespace enginetest
