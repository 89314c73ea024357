#include "story/page_kit.h"

#include <string>
#include <vector>

#include "app/GlobalVar.h"
#include "app/ways.h"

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

    narration.setUp(page, narrationOf(content.number), &text, &marks, [this] { cekOtomatis(); });
    marks.setUp(page, &text, content.number, narration.lineClips());

    page->setTouchEnabled(true);
    page->setKeypadEnabled(true);
    destination = kHome;
    leaving_.onFailed([this] { stayAfterAll(); });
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

void PageKit::playMusic() const {
    if (content_->music && !eng::audio().isBackgroundMusicPlaying() && GlobalVar::isMusicEnable())
        GlobalVar::playBackgroundMusic(content_->music, true);
}

void PageKit::playOpening(const std::function<void()>& firstOfAutoChain) {
    playMusic();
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
    // The page is finished with first, so a page that turns leaves as it is shown: nothing of it
    // changes once its replacement is asked for.
    text.blacken(text.lineCount());
    narration.finished();
    btnVoice->setSelectedIndex(1);
    // A page that turns brings its track back to full at once as it leaves, so the next one
    // starts at full; a page that stays brings it back over the usual ramp.
    if (GlobalVar::autoPlay && beginLeaving(kNext))
        afterClosing();
    else
        Narration::unduck();
}

void PageKit::defaultButtonCallback(eng::Node* sender) {
    GlobalVar::playEffect("sfx/touch");
    int dest = sender == btnHome ? kHome : sender == btnPrev ? kPrevious : sender == btnNext ? kNext : -1;
    if (dest >= 0) {
        if (beginLeaving(dest)) sender->runAction(app::pressPulseThen(eng::call(this, &PageKit::afterClosing)));
    } else if (sender == btnNaration) {
        narationToggled();
    } else if (sender == btnVoice) {
        voiceToggled();
    }
}

bool PageKit::tapText(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || narration.reading() || leaving_.isLeaving()) return false;
    return marks.speakWordAt(touches.front()->location);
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

app::Stop PageKit::wayTo(int dest) const {
    const int n = content_->number;
    switch (dest) {
        case kPrevious:
            return n == 1 ? app::kMenu : app::page(n - 1);
        case kNext:
            return n == app::pageCount() ? app::kEnding : app::page(n + 1);
        default:
            return app::kMenu;
    }
}

bool PageKit::beginLeaving(int dest) {
    if (!app::canLeave(app::page(content_->number), wayTo(dest)) || !leaving_.start()) return false;
    destination = dest;
    return true;
}

void PageKit::afterClosing() {
    eng::audio().stopAllEffects();
    eng::audio().stopBackgroundMusic(false);
    // The next scene's music starts at full.
    Narration::unduck(0);
    // The narration and the word marks run on the layer: their voice has just been cut, so they
    // stop. The rest of the page is held still; the picture would keep running through the
    // transition otherwise, and an animation still under way (the auto chain above all) would
    // sound over the next scene after the page went quiet. A page given back goes on from there.
    page_->stopAllActions();
    page_->unscheduleAllTimers();
    leaving_.holdStill(page_);
    if (GlobalVar::autoPlay) GlobalVar::playVoice = true;

    app::leave(app::page(content_->number), wayTo(destination), leaving_.failure());
}

void PageKit::stayAfterAll() {
    // The narration was stopped with the rest: it is over, as at its end (a tapped word is spoken
    // again), and the voice button offers to read again.
    narration.finished();
    playMusic();
    btnVoice->setSelectedIndex(1);
}

}  // namespace story
