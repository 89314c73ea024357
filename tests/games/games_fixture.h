// A game or the results scene on the virtual clock, with pictures whose sizes the hit tests use.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/engine_fixture.h"
#include "app/GlobalVar.h"
#include "engine/engine.h"
#include "engine/headless_host.h"

namespace gamestest {

constexpr double kFrame = 1.0 / 60;

class GamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVar::resetForNewProcess();
        dir_ =
            std::filesystem::temp_directory_path() / ("games-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // Only the buttons need a size: the games' other hit areas are fixed rectangles.
        enginetest::writePngHeader(dir_ / "gfx/ButtonHome.png", 80, 80);
        enginetest::writePngHeader(dir_ / "gfx/ResultsButtonMainLagi.png", 110, 110);
        enginetest::writePngHeader(dir_ / "gfx/ResultsButtonMenu.png", 110, 110);
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Runs the scene from t = 0, with the clock reading `epoch` seconds.
    void start(eng::Ref<eng::Scene> (*factory)(), long epoch = 1'700'000'000) {
        eng::HeadlessHost::Options o;
        o.assetRoot = dir_.string();
        o.epoch = epoch;
        // The old host tears its director down, so it goes before the new one is built.
        host_.reset();
        host_ = std::make_unique<eng::HeadlessHost>(o);
        host_->launch([factory] { eng::director().runWithScene(factory()); });
    }

    eng::HeadlessHost& host() { return *host_; }
    void runTo(double t) { host_->advanceTo(t); }
    double now() const { return host_->now(); }

    // The node kept in the field `name` of the scene on show.
    eng::Node* node(const std::string& name) const { return find(eng::director().currentScene(), name); }
    template <class T>
    T* nodeAs(const std::string& name) const {
        return dynamic_cast<T*>(node(name));
    }

    // When each play of the effect happened.
    std::vector<double> effectTimes(const std::string& file) const {
        std::vector<double> times;
        for (auto& e : host_->find("effect", eng::Json::object().set("op", "play").set("file", file)))
            times.push_back(e["t"].asNumber());
        return times;
    }
    int effectCount(const std::string& file) const { return int(effectTimes(file).size()); }
    std::vector<eng::Json> replaces() const { return host_->find("replace"); }

private:
    static eng::Node* find(eng::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (auto& c : root->children())
            if (auto* hit = find(c.get(), name)) return hit;
        return nullptr;
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::HeadlessHost> host_;
};

// Expects each time within one frame of the one wanted.
inline void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kFrame + 1e-6) << "entry " << i;
}

}  // namespace gamestest
