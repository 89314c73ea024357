#include "story/page_kit.h"

#include <string>
#include <vector>

#include "app/GlobalVar.h"
#include "app/destinations.h"

namespace story {

void PageKit::build(eng::Layer* page, const PageContent& content) {
    page_ = page;
    content_ = &content;

    text.build(page, *content.panel, content.number);

    auto pressed = [this](eng::MenuItem* sender) { defaultButtonCallback(sender); };
    menu = app::addMenu(page, "menu", 1);
    btnHome = app::addButton(menu, "btnHome", "gfx/ButtonHome.png", {47, 710}, pressed);
    btnPrev = app::addButton(menu, "btnPrev", "gfx/ButtonPrev.png", {50, 50}, pressed);
    btnNext = app::addButton(menu, "btnNext", "gfx/ButtonNext.png", {974, 50}, pressed);
    btnVoice = app::addToggle(menu, "btnVoice", "gfx/ButtonVoice1.png", "gfx/ButtonVoice2.png", {}, pressed);
    btnNaration =
        app::addToggle(menu, "btnNaration", "gfx/ButtonNaration1.png", "gfx/ButtonNaration2.png", {}, pressed);
    text.placeToggles(btnVoice, btnNaration);
    btnNaration->setSelectedIndex(GlobalVar::showNaration ? 1 : 0);

    narration.setUp(page, narrationOf(content.number), &text, [this] { cekOtomatis(); });

    page->setTouchEnabled(true);
    page->setKeypadEnabled(true);
    destination = kHome;
    decodeAhead();
}

void PageKit::decodeAhead() const {
    // The next page, the previous one, and the menu (home, or back from page 1).
    std::vector<std::vector<std::string>> ahead;
    for (int n : {content_->number + 1, content_->number - 1})
        if (app::hasStoryPage(n)) ahead.push_back(app::picturesUnder(app::pageFolder(n)));
    ahead.push_back(app::menuPictures());
    app::decodeAhead(ahead);
}

void PageKit::playOpening(const std::function<void()>& firstOfAutoChain) {
    if (content_->music && !eng::audio().isBackgroundMusicPlaying() && GlobalVar::isMusicEnable())
        GlobalVar::playBackgroundMusic(content_->music, true);
    if (GlobalVar::playVoice)
        sVoice();
    else
        btnVoice->setSelectedIndex(1);
    if (GlobalVar::autoPlay) {
        if (!content_->voiceToggleInAuto) btnVoice->setVisible(false);
        firstOfAutoChain();
    }
}

void PageKit::cekOtomatis() {
    if (GlobalVar::autoPlay && beginLeaving(kNext)) afterClosing();
    Narration::unduck();
    text.blacken(text.lineCount());
    btnVoice->setSelectedIndex(1);
}

void PageKit::defaultButtonCallback(eng::Node* sender) {
    eng::audio().playEffect("sfx/touch.mp3");
    int dest = sender == btnHome ? kHome : sender == btnPrev ? kPrevious : sender == btnNext ? kNext : -1;
    if (dest >= 0) {
        if (beginLeaving(dest)) sender->runAction(app::pressPulseThen(eng::call(this, &PageKit::afterClosing)));
    } else if (sender == btnNaration) {
        narationToggled();
    } else if (sender == btnVoice) {
        voiceToggled();
    }
}

void PageKit::narationToggled() {
    int state = btnNaration->selectedIndex();
    text.stopSliding();
    if (state == 0 && GlobalVar::showNaration) {
        text.slideTo(false);
        GlobalVar::showNaration = false;
    } else if (state == 1 && !GlobalVar::showNaration) {
        text.slideTo(true);
        GlobalVar::showNaration = true;
    }
}

void PageKit::voiceToggled() {
    if (btnVoice->selectedIndex() == 0) {
        // The narration starts again from line 1; a clip still sounding plays on.
        page_->stopAllActions();
        GlobalVar::playVoice = true;
        sVoice();
    } else {
        // A sequence still running goes on silently and still ends in cekOtomatis.
        GlobalVar::playVoice = false;
        narration.stopClips();
        Narration::unduck();
    }
}

namespace {
constexpr int kMenuPlace = 0;
constexpr int kEndingPlace = app::kStoryPages + 1;
}  // namespace

PageKit::Way PageKit::wayTo(int dest) const {
    using eng::TransitionKind;
    const int n = content_->number;
    switch (dest) {
        case kHome:
            return {kMenuPlace, TransitionKind::Fade};
        case kPrevious:
            // Page 1 goes back to the menu, exactly like home.
            if (n == 1) return {kMenuPlace, TransitionKind::Fade};
            return {n - 1, TransitionKind::PageTurnBackward};
        case kNext:
            if (n == app::kStoryPages) return {kEndingPlace, TransitionKind::Fade};
            return {n + 1, TransitionKind::PageTurnForward};
        default:
            return {-1, TransitionKind::Fade};
    }
}

bool PageKit::Way::exists() const {
    if (place == kMenuPlace) return true;
    if (place == kEndingPlace) return app::hasEnding();
    return app::hasStoryPage(place);
}

eng::Ref<eng::Scene> PageKit::Way::build() const {
    if (place == kMenuPlace) return app::menuScene();
    if (place == kEndingPlace) return app::endingScene();
    return app::storyPageScene(place);
}

bool PageKit::beginLeaving(int dest) {
    if (!wayTo(dest).exists() || !leaving_.start()) return false;
    destination = dest;
    return true;
}

void PageKit::afterClosing() {
    eng::audio().stopAllEffects();
    eng::audio().stopBackgroundMusic(false);
    // The next scene's music starts at full.
    Narration::unduck(0);
    // The narration runs on the layer; the picture keeps running through the transition
    // otherwise, and an animation still under way (the auto chain above all) would sound over
    // the next scene after the page went quiet.
    app::silenceTree(page_);
    if (GlobalVar::autoPlay) GlobalVar::playVoice = true;

    const Way way = wayTo(destination);
    if (!way.exists()) return;
    bool fade = way.transition == eng::TransitionKind::Fade;
    eng::director().setDepthTest(!fade);
    eng::Ref<eng::Scene> target = way.build();
    if (!target) return;
    if (fade)
        eng::director().replaceScene(eng::transitionFade(1.0, target));
    else
        eng::director().replaceScene(
            eng::transitionPageTurn(1.0, target, way.transition == eng::TransitionKind::PageTurnBackward));
}

}  // namespace story
