// The bridge to the Java wrapper class: each function calls exactly one static method and, for
// the few that answer, converts the answer (0.0, false or "" when the method is missing).
#pragma once

#include <string>

extern "C" {
void showBanner();
void hideBanner();
void showRectangleAds();
void hideRectangleAds();
void loadAds();
void showVideo(int a, int b, const char* text);
void changeBannerToTop();
void changeBannerToBottom();
void showInterstitial();
void showCrossPromotion();
void showCloseAds();
void logEvent(const char* name);
void shareFB();
void showRate();
void showFacebook();
void showTwitter();
void showUrl(const char* url);
void showMore();
void showMail();
void restartApp();
void setVolume(float v);
float getVolume();
bool isBannerLoaded();
bool isRectangleLoaded();
bool isTablet();
void copyScreenShot();
}

// The characters of the returned Java string; "" when the method is missing. A native string
// cannot cross C linkage, so this one is a C++ function (exported under its C++ name).
std::string getPackageName();
