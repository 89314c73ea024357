package com.mirvalo.wrapper;

import storybook.jvmtest.CallLog;

/**
 * The wrapper class whose showRate, getVolume, isBannerLoaded and getPackageName throw after
 * recording the call.
 */
public final class QuellithWrapper {
    private QuellithWrapper() {}

    public static void showBanner() { CallLog.record(); }

    public static void hideBanner() { CallLog.record(); }

    public static void showRectangleAds() { CallLog.record(); }

    public static void hideRectangleAds() { CallLog.record(); }

    public static void loadAds() { CallLog.record(); }

    public static void showVideo(int a, int b, String text) { CallLog.record(a, b, text); }

    public static void changeBannerToTop() { CallLog.record(); }

    public static void changeBannerToBottom() { CallLog.record(); }

    public static void showInterstitial() { CallLog.record(); }

    public static void showCrossPromotion() { CallLog.record(); }

    public static void showCloseAds() { CallLog.record(); }

    public static void logEvent(String name) { CallLog.record(name); }

    public static void shareFB() { CallLog.record(); }

    public static void showRate() {
        CallLog.record();
        throw new IllegalStateException("showRate fails on purpose");
    }

    public static void showFacebook() { CallLog.record(); }

    public static void showTwitter() { CallLog.record(); }

    public static void showUrl(String url) { CallLog.record(url); }

    public static void showMore() { CallLog.record(); }

    public static void showMail() { CallLog.record(); }

    public static void restartApp() { CallLog.record(); }

    public static void setVolume(float volume) { CallLog.record(volume); }

    public static float getVolume() {
        CallLog.record();
        throw new IllegalStateException("getVolume fails on purpose");
    }

    public static boolean isBannerLoaded() {
        CallLog.record();
        throw new IllegalStateException("isBannerLoaded fails on purpose");
    }

    public static boolean isRectangleLoaded() {
        CallLog.record();
        return CallLog.rectangleLoadedAnswer;
    }

    public static boolean isTablet() {
        CallLog.record();
        return CallLog.tabletAnswer;
    }

    public static String getPackageName() {
        CallLog.record();
        throw new IllegalStateException("getPackageName fails on purpose");
    }

    public static void copyScreenShot() { CallLog.record(); }
}
