// A headless host drawing through the GL ES 2 renderer into an offscreen EGL framebuffer, and
// small pictures written on the fly.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless_host.h"
#include "gles/gl_renderer.h"
#include "gles/offscreen_egl.h"

namespace rt {

using Rgba = std::array<uint8_t, 4>;

// Writes a PNG of straight RGBA pixels made by `paint(x, y)` (y from the top).
void writePicture(const std::filesystem::path& file, int w, int h, const std::function<Rgba(int, int)>& paint);
void writeSolid(const std::filesystem::path& file, int w, int h, Rgba colour);

class RenderTest : public ::testing::Test {
protected:
    // A 1024 × 768 view unless a test asks for another.
    void SetUp() override { start(1024, 768); }
    void TearDown() override;
    void start(int w, int h);

    std::filesystem::path assets() const { return dir_; }
    eng::Director& director() { return host_->director(); }
    eng::HeadlessHost& host() { return *host_; }
    gles::GlRenderer& renderer() { return *renderer_; }
    gles::OffscreenContext& context() { return ctx_; }

    // A scene with one layer, running at once.
    eng::Layer* runLayer();
    eng::Ref<eng::Scene> sceneWithLayer(eng::Layer** layer);
    void draw() { host_->frame(); }
    // The colour drawn at a design point.
    Rgba at(float x, float y) const;

    gles::OffscreenContext ctx_;  // outlives the host, whose director releases GL objects
    std::unique_ptr<eng::HeadlessHost> host_;
    gles::GlRenderer* renderer_ = nullptr;
    std::filesystem::path dir_;
};

// Whether two colours agree within `tolerance` in red, green and blue.
::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 4);

}  // namespace rt
