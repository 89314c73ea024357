// One story page started on its own in the whole app, with the reading switches as the menu
// would leave them, and a few shorthands over the trace.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/destinations.h"
#include "common/book_host.h"
#include "engine/engine.h"
#include "story/page_kit.h"

namespace storytest {

constexpr double kFrame = eng::kFrameSeconds;

struct Reading {
    bool autoPlay;
    bool playVoice;
    bool showNaration;
};
// What the menu's two start buttons leave behind.
inline constexpr Reading kReadAlone{false, true, true};
inline constexpr Reading kAuto{true, true, false};

class PageTest : public ::testing::Test {
protected:
    void start(app::SceneFactory page, Reading reading = kReadAlone, bool musicOn = true);
    // The view the next start() opens: the tablet's unless a test says otherwise.
    eng::Size viewSize{1024, 768};
    float density = 1;

    eng::HeadlessHost& host() { return book_->host(); }
    book::BookHost& book() { return *book_; }
    // The page being shown (the incoming one during a transition).
    template <class P>
    P* page() const {
        return book_->layer<P>();
    }
    // The kit of the page being shown.
    story::PageKit& kit() const;

    // Taps a button of the page's menu where it stands now.
    void press(eng::MenuItem* button);
    // Effect plays of `file`, in order.
    std::vector<eng::Json> plays(const std::string& file) const;
    // Every effect play whose file starts with `prefix`, in order.
    std::vector<eng::Json> playsUnder(const std::string& prefix) const;
    std::vector<eng::Json> replaces() const { return book_->host().find("replace"); }

    static double at(const eng::Json& event) { return event["t"].asNumber(); }

private:
    std::unique_ptr<book::BookHost> book_;
};

// The colour of line n (from 1) of the page being shown, as "red" or "black" (anything else
// spelled out).
std::string lineColour(const story::PageKit& kit, int n);

}  // namespace storytest
