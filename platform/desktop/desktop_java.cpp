/*
 * Answers the book's Java calls on a desktop by registering handlers in an in-process table. Every
 * volume change ends in apply, which keeps the stored value, the table's answer and the mixer
 * equal. The handlers capture this, so the object must stay in place for as long as the book can
 * reach the table.
 */
#include "desktop_java.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <variant>

#include "common/book_entry.h"

namespace desktop {

DesktopJava::DesktopJava(std::ostream& out, std::function<void(float)> setMixerVolume,
                         std::function<void()> requestQuit)
    : out_(out), setMixer_(std::move(setMixerVolume)) {
    using Call = app::JavaTable::Call;
    auto say = [this](const char* what) { return [this, what](const Call&) { out_ << what << std::endl; }; };
    table_.onCall("showRate", say("storybook: would open the store page to rate the book"));
    table_.onCall("showMail", say("storybook: would open a mail to the makers"));
    table_.onCall("showMore", say("storybook: would open the page of more apps"));
    table_.onCall("showFacebook", say("storybook: would open the makers' Facebook page"));
    table_.onCall("showTwitter", say("storybook: would open the makers' Twitter page"));
    table_.onCall("showUrl", [this](const Call& c) {
        const auto* url = c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
        out_ << "storybook: would open " << (url ? *url : std::string("(no address)")) << std::endl;
    });
    table_.onCall("showCloseAds", [this, quit = std::move(requestQuit)](const Call&) {
        out_ << "storybook: the closing advert would show; goodbye" << std::endl;
        quit();
    });
    // A missing or non-float argument leaves the volume alone. The book made this change itself,
    // so book::updateVolume is not called back.
    table_.onCall("setVolume", [this](const Call& c) {
        const auto* v = c.args.empty() ? nullptr : std::get_if<float>(&c.args[0]);
        if (v) apply(*v);
    });
    apply(1.0f);
}

void DesktopJava::apply(float v) {
    // NaN would pass through clamp unchanged, so a non-finite value becomes full volume first.
    volume_ = std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f);
    table_.setVolumeAnswer(volume_);
    if (setMixer_) setMixer_(volume_);
}

void DesktopJava::changeVolumeBy(float delta) {
    // Rounding keeps key presses on tenths: 0.34 up by 0.1 gives 0.44, then 0.4. Going up from 1.0
    // gives 1.1, which apply clamps back to 1.0.
    apply(std::round((volume_ + delta) * 10) / 10);
    book::updateVolume(volume_);
}

}  // namespace desktop
