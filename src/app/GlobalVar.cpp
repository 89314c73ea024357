/*
 * Holds the values scenes share and wraps the audio engine, the settings store and the bridge in
 * static functions. The sound helpers turn a name into a file name in a fixed buffer before
 * calling the engine. Volume and page count are plain variables, whereas the music switch is read
 * from the store at each call.
 */
#include "app/GlobalVar.h"

#include <cstring>

#include "app/bridge.h"
#include "app/destinations.h"
#include "engine/director.h"

bool GlobalVar::autoPlay = false;
bool GlobalVar::playVoice = false;
bool GlobalVar::showNaration = true;
int32_t GlobalVar::numScene = 0;  // the book's page count, once the book is assembled
float GlobalVar::volume = 1.0f;
int32_t GlobalVar::resultsGame = 0;
int32_t GlobalVar::resultsScore = 0;
int32_t GlobalVar::resultsStar = 0;
int32_t GlobalVar::resultsType = 0;

namespace {

constexpr size_t kSoundBuffer = 1024;

// Copies name + ".mp3" into the fixed buffer; a name that would not fit is refused.
bool soundFile(const std::string& name, char (&buffer)[kSoundBuffer]) {
    std::string file = name + ".mp3";
    // The extra 1 is the terminating zero, so the longest name accepted is 1019 characters: 1019 +
    // 4 + 1 = 1024. On refusal the buffer stays unfilled and must not be read.
    if (file.size() + 1 > kSoundBuffer) return false;
    std::memcpy(buffer, file.c_str(), file.size() + 1);
    return true;
}

}  // namespace

void GlobalVar::playBackgroundMusic(std::string name, bool loop) {
    char buffer[kSoundBuffer];
    if (soundFile(name, buffer)) eng::audio().playBackgroundMusic(buffer, loop);
}

void GlobalVar::playEffect(std::string name) {
    char buffer[kSoundBuffer];
    if (soundFile(name, buffer)) eng::audio().playEffect(buffer, false);
}

void GlobalVar::preloadEffect(std::string name) {
    char buffer[kSoundBuffer];
    if (soundFile(name, buffer)) eng::audio().preloadEffect(buffer);
}

void GlobalVar::unloadEffect(std::string name) {
    char buffer[kSoundBuffer];
    if (soundFile(name, buffer)) eng::audio().unloadEffect(buffer);
}

bool GlobalVar::isMusicEnable() { return eng::director().store().getBool("MUSIC", true); }

void GlobalVar::setMusicEnable(bool enable) { eng::director().store().setBool("MUSIC", enable); }

int32_t GlobalVar::getRandom(int32_t a, int32_t b) {
    long r = eng::director().lrand48();
    // 64-bit arithmetic: b - a + 1 cannot overflow for any a <= b.
    int64_t span = int64_t(b) - int64_t(a) + 1;
    // The remainder picks an offset from a: for a = 1, b = 9 the span is 9, and r = 20 gives 1 +
    // 20 % 9 = 3. With b = a - 1 the span would be zero and the division undefined.
    return int32_t(int64_t(a) + int64_t(r) % span);
}

void GlobalVar::jniShowRate() { showRate(); }
void GlobalVar::jniShowMail() { showMail(); }
void GlobalVar::jniShowMore() { showMore(); }
void GlobalVar::jniLogEvent(const char* name) { logEvent(name); }
void GlobalVar::jniExitApp() { showCloseAds(); }
// Sends the shared volume, so assign GlobalVar::volume first; jniGetVolume returns its answer
// without storing it there.
void GlobalVar::jniSetVolume() { setVolume(GlobalVar::volume); }
float GlobalVar::jniGetVolume() { return getVolume(); }
void GlobalVar::jniShowInterstitialAds() { showInterstitial(); }
void GlobalVar::jniShowFB() { showFacebook(); }
void GlobalVar::jniShowTwitter() { showTwitter(); }

void GlobalVar::resetForNewProcess() {
    autoPlay = false;
    playVoice = false;
    showNaration = true;
    // The installed book outlives the reset, so the count is taken from it again rather than set
    // to 0.
    numScene = app::pageCount();
    volume = 1.0f;
    resultsGame = resultsScore = resultsStar = resultsType = 0;
}
