/*
 * Runs one story page inside a freshly built book app and gives the tests shorthands over it.
 * start() must come first, since the other PageTest members reach through the host it creates.
 * Taps go in through that host, and the sounds they cause are read back from its trace as JSON
 * events.
 */
#include "page_fixture.h"

#include "app/GlobalVar.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"
#include "story/SceneRead10.h"
#include "story/SceneRead11.h"
#include "story/SceneRead12.h"

namespace storytest {

void PageTest::start(app::SceneFactory page, Reading reading, bool musicOn) {
    book::BookHost::Options options;
    options.assetRoot = STORYBOOK_DEFAULT_ASSETS;
    options.viewSize = viewSize;
    options.density = density;
    // One app at a time: the old one takes its director with it when it goes.
    book_.reset();
    book_ = std::make_unique<book::BookHost>(options);
    GlobalVar::setMusicEnable(musicOn);
    GlobalVar::autoPlay = reading.autoPlay;
    // The reading switches are globals that outlive a host, so each start sets them all again,
    // before startAt() brings up the page.
    GlobalVar::playVoice = reading.playVoice;
    GlobalVar::showNaration = reading.showNaration;
    book_->startAt(page);
}

// Tries each page type in turn; a further page class needs its own line here.
story::PageKit& PageTest::kit() const {
    if (auto* p = page<SceneRead01>()) return p->kit;
    if (auto* p = page<SceneRead02>()) return p->kit;
    if (auto* p = page<SceneRead03>()) return p->kit;
    if (auto* p = page<SceneRead04>()) return p->kit;
    if (auto* p = page<SceneRead05>()) return p->kit;
    if (auto* p = page<SceneRead06>()) return p->kit;
    if (auto* p = page<SceneRead07>()) return p->kit;
    if (auto* p = page<SceneRead08>()) return p->kit;
    if (auto* p = page<SceneRead09>()) return p->kit;
    if (auto* p = page<SceneRead10>()) return p->kit;
    if (auto* p = page<SceneRead11>()) return p->kit;
    if (auto* p = page<SceneRead12>()) return p->kit;
    ADD_FAILURE() << "no story page is showing";
    // The failure above does not stop the test, so the returned reference still needs an object
    // that outlives the call.
    static story::PageKit none;
    return none;
}

void PageTest::press(eng::MenuItem* button) {
    eng::Size s = button->contentSize();
    // The middle in the button's own space, so a 80 by 40 button gives {40, 20} before the
    // conversion to world space.
    host().tap(button->convertToWorldSpace({s.width / 2, s.height / 2}));
}

std::vector<eng::Json> PageTest::plays(const std::string& file) const {
    return book_->host().find("effect", eng::Json::object().set("op", "play").set("file", file));
}

std::vector<eng::Json> PageTest::playsUnder(const std::string& prefix) const {
    std::vector<eng::Json> out;
    // Searching from position 0 matches only at the start: "sfx/" takes "sfx/jambu.mp3" but not
    // "voice/sfx/a.mp3".
    for (const eng::Json& e : book_->host().find("effect", eng::Json::object().set("op", "play")))
        if (e["file"].asString().rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

std::string lineColour(const story::PageKit& kit, int n) {
    eng::Color3 c = kit.text.textLine.at(size_t(n - 1))->color();
    if (c == eng::Color3{255, 0, 0}) return "red";
    if (c == eng::Color3{0, 0, 0}) return "black";
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace storytest
