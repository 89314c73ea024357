// A game or the results scene started on its own in the whole app, on the asset pack (the
// buttons are hit through their pictures), with shorthands over the trace and the tree.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVar.h"
#include "common/book_host.h"
#include "engine/engine.h"

namespace gamestest {

constexpr double kFrame = eng::kFrameSeconds;
constexpr long kEpoch = 1'700'000'000;

// Where each pair's five differences lie in its left picture; the right picture is 490 further right.
constexpr eng::Rect kDifferences[5][5] = {
    {{202, 474, 50, 50}, {109, 340, 50, 75}, {413, 297, 30, 30}, {285, 364, 30, 30}, {103, 210, 40, 40}},
    {{107, 439, 30, 30}, {130, 199, 100, 50}, {319, 342, 30, 30}, {343, 250, 70, 50}, {190, 420, 70, 40}},
    {{267, 455, 50, 50}, {383, 407, 40, 40}, {193, 520, 70, 70}, {67, 212, 40, 80}, {155, 165, 55, 30}},
    {{152, 392, 30, 30}, {112, 317, 50, 50}, {332, 366, 50, 50}, {333, 213, 70, 70}, {244, 369, 30, 30}},
    {{94, 368, 40, 30}, {197, 179, 60, 60}, {368, 298, 30, 30}, {154, 341, 30, 30}, {301, 281, 30, 60}},
};

inline eng::Vec2 centre(const eng::Rect& r) { return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2}; }
inline eng::Vec2 inRight(eng::Vec2 p) { return {p.x + 490, p.y}; }

class GamesTest : public ::testing::Test {
protected:
    // Starts the app at `first` from t = 0 with the clock reading `epoch`; `before` runs on the
    // fresh app's shared state, as an earlier scene would have left it.
    void start(StoryApp::SceneFactory first, long epoch = kEpoch, const std::function<void()>& before = {}) {
        book_.reset();
        book::BookHost::Options options;
        options.assetRoot = assetRoot;
        options.epoch = epoch;
        book_ = std::make_unique<book::BookHost>(options);
        if (before) before();
        book_->startAt(std::move(first));
    }

    // The folder the next start reads its assets from.
    std::string assetRoot = STORYBOOK_DEFAULT_ASSETS;

    eng::HeadlessHost& host() { return book_->host(); }
    void background() { book_->background(); }
    void foreground() { book_->foreground(); }
    void runTo(double t) { host().advanceTo(t); }
    double now() { return host().now(); }

    // The node kept in the field `name` of the scene on show (the incoming one in a transition).
    eng::Node* node(const std::string& name) const { return find(book_->currentScene(), name); }
    template <class T>
    T* nodeAs(const std::string& name) const {
        return dynamic_cast<T*>(node(name));
    }

    // When each play of the effect happened.
    std::vector<double> effectTimes(const std::string& file) {
        std::vector<double> times;
        for (auto& e : host().find("effect", eng::Json::object().set("op", "play").set("file", file)))
            times.push_back(e["t"].asNumber());
        return times;
    }
    int effectCount(const std::string& file) { return int(effectTimes(file).size()); }
    std::vector<eng::Json> replaces() { return host().find("replace"); }

    // Find the differences: the pair whose pictures are on show, 1 to 5; 0 while none is full size.
    int pairOnShow() const {
        for (int k = 0; k < 5; ++k)
            if (node("gambarA[" + std::to_string(k) + "]")->scale() == 1.0f) return k + 1;
        return 0;
    }
    // Finds all five differences of the pair on show, alternating between the two pictures.
    int playPair() {
        int pair = pairOnShow();
        EXPECT_NE(pair, 0) << "no pair on show at " << now();
        if (pair == 0) return 0;
        for (int i = 0; i < 5; ++i) {
            eng::Vec2 p = centre(kDifferences[pair - 1][i]);
            host().tap(i % 2 ? inRight(p) : p);
        }
        return pair;
    }
    // Waits out the pause after a pair and the next sign.
    void waitForNextPair() { runTo(now() + 3.0 + kFrame); }

private:
    static eng::Node* find(eng::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (auto& c : root->children())
            if (auto* hit = find(c.get(), name)) return hit;
        return nullptr;
    }

    std::unique_ptr<book::BookHost> book_;
};

// Expects each time within one frame of the one wanted.
inline void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kFrame + 1e-6) << "entry " << i;
}

}  // namespace gamestest
