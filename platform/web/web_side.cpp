/*
 * Stands in for the Java side when the book runs in a browser. The constructor fills a table with
 * handlers by method name, and the book's calls then arrive through that table. Most handlers only
 * write a console line; showCloseAds asks for the book to end, and setVolume goes through apply(),
 * which keeps the stored volume, the table's answer and the real sound level the same.
 */
#include "web_side.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace web {

// clang-format off
EM_JS(void, storybook_console_log, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on

void consoleLine(const std::string& line) { storybook_console_log(line.c_str()); }

namespace {

// Writes a call as it would look in source: a method m with the text a and the int 2 gives m("a",
// 2). Floats come out with six decimals, so 0.5 reads 0.500000.
std::string describe(const app::JavaTable::Call& call) {
    std::string out = call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) out += ", ";
        std::visit(
            [&out](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    out += '"' + v + '"';
                else
                    out += std::to_string(v);
            },
            call.args[i]);
    }
    return out + ")";
}

}  // namespace

WebSide::WebSide(std::function<void(float)> setMasterVolume, std::function<void()> requestQuit)
    : setMaster_(std::move(setMasterVolume)) {
    using Call = app::JavaTable::Call;
    // The handler keeps only the pointer, so what must outlast the table; string literals do.
    auto say = [](const char* what) { return [what](const Call&) { consoleLine(std::string("storybook: ") + what); }; };
    table_.onCall("showRate", say("would open the store page to rate the book (nothing opens in a browser)"));
    table_.onCall("showMail", say("would open a mail to the makers (nothing opens in a browser)"));
    table_.onCall("showMore", say("would open the page of more apps (nothing opens in a browser)"));
    table_.onCall("showFacebook", say("would open the makers' Facebook page (nothing opens in a browser)"));
    table_.onCall("showTwitter", say("would open the makers' Twitter page (nothing opens in a browser)"));
    table_.onCall("shareFB", say("would share the book on Facebook (nothing opens in a browser)"));
    table_.onCall("showUrl", [](const Call& c) {
        const auto* url = c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
        consoleLine("storybook: would open " + (url ? *url : std::string("(no address)")) +
                    " (nothing opens in a browser)");
    });
    // Analytics and adverts have no service here: each call is written down and nothing shows.
    auto logged = [](const char* kind) {
        return [kind](const Call& c) { consoleLine(std::string("storybook: ") + kind + " " + describe(c)); };
    };
    table_.onCall("logEvent", logged("analytics"));
    for (const char* advert :
         {"showBanner", "hideBanner", "showRectangleAds", "hideRectangleAds", "loadAds", "showVideo",
          "changeBannerToTop", "changeBannerToBottom", "showInterstitial", "showCrossPromotion"})
        table_.onCall(advert, logged("advert (none in a browser)"));
    // The quit that main passes in only sets a flag, which the next frame() reads, so the book is
    // not closed in the middle of its own call.
    table_.onCall("showCloseAds", [quit = std::move(requestQuit)](const Call&) {
        consoleLine("storybook: the closing advert would show; the book ends");
        quit();
    });
    // The handler holds this, so the object must stay at its address for as long as the table can
    // be called.
    table_.onCall("setVolume", [this](const Call& c) {
        // Only a float argument counts; a missing one or another type leaves the volume as it was.
        const auto* v = c.args.empty() ? nullptr : std::get_if<float>(&c.args[0]);
        if (v) apply(*v);
    });
    // Starts at full volume, so the answer and the sound agree before the first setVolume.
    apply(1.0f);
}

void WebSide::apply(float v) {
    // NaN would pass through std::clamp unchanged, so non-finite values become 1 first. Then 1.5
    // gives 1 and -0.2 gives 0.
    volume_ = std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f);
    table_.setVolumeAnswer(volume_);
    if (setMaster_) setMaster_(volume_);
}

}  // namespace web
