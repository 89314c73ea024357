/*
 * Turns plain function calls into calls by method name and signature on the installed Java side.
 * Functions without an answer go through callVoid, while those with one check the result code
 * before using it. All of them share one pointer, so setJavaSide must run before a call can have
 * an effect.
 */
#include "app/bridge.h"

#include <array>

#include "app/java_side.h"

namespace {

// Not owned: whoever installs an object keeps it alive until another one, or nullptr, is set.
app::JavaSide* g_side = nullptr;

// The result is dropped, so a missing or throwing method looks the same to the caller as a
// successful call.
void callVoid(const char* method, const char* sig, std::span<const app::JavaArg> args = {}) {
    if (g_side) g_side->callVoid(method, sig, args);
}

}  // namespace

namespace app {
void setJavaSide(JavaSide* side) { g_side = side; }
JavaSide* javaSide() { return g_side; }
}  // namespace app

extern "C" {

void showBanner() { callVoid("showBanner", "()V"); }
void hideBanner() { callVoid("hideBanner", "()V"); }
void showRectangleAds() { callVoid("showRectangleAds", "()V"); }
void hideRectangleAds() { callVoid("hideRectangleAds", "()V"); }
void loadAds() { callVoid("loadAds", "()V"); }
void showVideo(int a, int b, const char* text) {
    // The order and types must follow the signature: two ints, then a string. A null text becomes
    // "" because a std::string cannot be built from a null pointer.
    std::array<app::JavaArg, 3> args{a, b, std::string(text ? text : "")};
    callVoid("showVideo", "(IILjava/lang/String;)V", args);
}
void changeBannerToTop() { callVoid("changeBannerToTop", "()V"); }
void changeBannerToBottom() { callVoid("changeBannerToBottom", "()V"); }
void showInterstitial() { callVoid("showInterstitial", "()V"); }
void showCrossPromotion() { callVoid("showCrossPromotion", "()V"); }
void showCloseAds() { callVoid("showCloseAds", "()V"); }
void logEvent(const char* name) {
    std::array<app::JavaArg, 1> args{std::string(name ? name : "")};
    callVoid("logEvent", "(Ljava/lang/String;)V", args);
}
void shareFB() { callVoid("shareFB", "()V"); }
void showRate() { callVoid("showRate", "()V"); }
void showFacebook() { callVoid("showFacebook", "()V"); }
void showTwitter() { callVoid("showTwitter", "()V"); }
void showUrl(const char* url) {
    std::array<app::JavaArg, 1> args{std::string(url ? url : "")};
    callVoid("showUrl", "(Ljava/lang/String;)V", args);
}
void showMore() { callVoid("showMore", "()V"); }
void showMail() { callVoid("showMail", "()V"); }
void restartApp() { callVoid("restartApp", "()V"); }
void setVolume(float v) {
    // The argument stays a float in the variant, matching the F of the signature.
    std::array<app::JavaArg, 1> args{v};
    callVoid("setVolume", "(F)V", args);
}
float getVolume() {
    float v = 0.0f;
    // Any result but Ok gives 0.0, so a caller cannot tell a failed call from a silent device.
    if (!g_side || g_side->callFloat("getVolume", "()F", {}, v) != app::JavaResult::Ok) return 0.0f;
    return v;
}
// Shared by the yes/no questions; a failed call reads as "no".
static bool callBool(const char* method) {
    bool b = false;
    if (!g_side || g_side->callBoolean(method, "()Z", {}, b) != app::JavaResult::Ok) return false;
    return b;
}
bool isBannerLoaded() { return callBool("isBannerLoaded"); }
bool isRectangleLoaded() { return callBool("isRectangleLoaded"); }
bool isTablet() { return callBool("isTablet"); }
void copyScreenShot() { callVoid("copyScreenShot", "()V"); }

}  // extern "C"

std::string getPackageName() {
    std::string s;
    if (!g_side || g_side->callString("getPackageName", "()Ljava/lang/String;", {}, s) != app::JavaResult::Ok)
        return {};
    return s;
}
