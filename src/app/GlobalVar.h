// The state scenes share, the sound helpers, the persisted music switch and the forwarders to
// the Java side. Static members only; used on the rendering thread only.
#pragma once

#include <cstdint>
#include <string>

class GlobalVar {
public:
    GlobalVar() = delete;

    // Reading switches, set by the menu's story picker and the pages' toggles.
    static bool autoPlay;
    static bool playVoice;
    static bool showNaration;
    static int32_t numScene;
    // The device's media volume, 0.0 (silent) to 1.0 (full).
    static float volume;
    // Hand-over from a finished game to the results scene.
    static int32_t resultsGame;
    static int32_t resultsScore;
    static int32_t resultsStar;
    static int32_t resultsType;

    // Sound by name without extension: ".mp3" is appended ("sfx/touch" plays "sfx/touch.mp3").
    static void playBackgroundMusic(std::string name, bool loop);
    static void playEffect(std::string name);
    static void preloadEffect(std::string name);
    static void unloadEffect(std::string name);

    // The persisted "MUSIC" switch (on when never stored).
    static bool isMusicEnable();
    static void setMusicEnable(bool enable);

    // An integer in [a, b] from lrand48; the caller guarantees a <= b.
    static int32_t getRandom(int32_t a, int32_t b);

    // Forwarders to the bridge.
    static void jniShowRate();
    static void jniShowMail();
    static void jniShowMore();
    static void jniLogEvent(const char* name);
    static void jniExitApp();
    static void jniSetVolume();
    static float jniGetVolume();
    static void jniShowInterstitialAds();
    static void jniShowFB();
    static void jniShowTwitter();

    // Back to the values a fresh process starts with (tests start many apps in one process).
    static void resetForNewProcess();
};
