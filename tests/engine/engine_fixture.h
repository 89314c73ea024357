// A fresh director on a virtual clock for each test, with tiny PNG files as pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/headless_host.h"

namespace enginetest {

constexpr double kFrame = eng::kFrameSeconds;

// Writes the part of a PNG that the null renderer reads: signature and header chunk.
inline void writePngHeader(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(sig), 8);
    const unsigned char len[4] = {0, 0, 0, 13};
    out.write(reinterpret_cast<const char*>(len), 4);
    out.write("IHDR", 4);
    unsigned char dims[8] = {static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
                             static_cast<unsigned char>(w >> 8),  static_cast<unsigned char>(w),
                             static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
                             static_cast<unsigned char>(h >> 8),  static_cast<unsigned char>(h)};
    out.write(reinterpret_cast<const char*>(dims), 8);
    const char rest[5] = {8, 6, 0, 0, 0};
    out.write(rest, 5);
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        writePngHeader(dir_ / "gfx/box.png", 100, 50);
        writePngHeader(dir_ / "gfx/sheet.png", 300, 100);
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
        layer_ = nullptr;
        scene_ = nullptr;
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Runs whole frames for `seconds`.
    void run(double seconds) { host_->advance(seconds); }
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
