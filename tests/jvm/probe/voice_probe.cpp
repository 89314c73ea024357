// Test natives that run a copy of the book inside the VM with the phone's own microphone and
// audio backends, for a driver that uses it as a grown-up would: it reads the screen (the running
// scene's tree) and answers with touches. The gate is on, as the phone's library leaves it. The
// book's recordings lie beside its settings in the data folder; the Java side checks what reached
// its stand-ins.
#include <jni.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GlobalVar.h"
#include "audio/jni_audio.h"
#include "audio/jni_capture.h"
#include "common/book_host.h"
#include "front/SceneMenu.h"
#include "jni_env.h"
#include "story/SceneRead01.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::string chars(JNIEnv* env, jstring s) {
    const char* c = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

// Every shown node of a dumped tree under the transform `parent`, one a line: its name, its
// centre in design points, and a label's text ("name\tx\ty\ttext").
void shownNodes(const eng::Json& node, const eng::Affine& parent, std::ostringstream& out) {
    if (!node["visible"].asBool()) return;
    const eng::Json &pos = node["pos"], &anchor = node["anchor"], &scale = node["scale"], &size = node["size"];
    const float w = float(size[0].asNumber()), h = float(size[1].asNumber());
    const float sx = float(scale[0].asNumber()), sy = float(scale[1].asNumber());
    // The anchor at the position, then scaled (nothing the walk taps is turned).
    const eng::Affine local{sx,
                            0,
                            0,
                            sy,
                            float(pos[0].asNumber()) - sx * float(anchor[0].asNumber()) * w,
                            float(pos[1].asNumber()) - sy * float(anchor[1].asNumber()) * h};
    const eng::Affine world = parent * local;
    const eng::Vec2 centre = world.apply({w / 2, h / 2});
    out << node["name"].asString() << "\t" << centre.x << "\t" << centre.y << "\t" << node["text"].asString() << "\n";
    const eng::Json& children = node["children"];
    for (size_t i = 0; i < children.size(); ++i) shownNodes(children[i], world, out);
}

// The book as the phone's library sets it up: the Java side's audio and microphone, the
// recordings beside the settings in the data folder. The microphone keeps `microphoneClass`'s
// characters: the string outlives the book.
std::unique_ptr<book::BookHost> phoneBook(const std::string& assets, const std::string& data,
                                          const std::string& microphoneClass, StoryApp::SceneFactory scene) {
    book::BookHost::Options o;
    o.assetRoot = assets;
    o.storePath = data + "/settings.store";
    o.parentalGate = true;
    auto book = std::make_unique<book::BookHost>(o);
    eng::audio().setBackend(std::make_unique<jni::JavaAudioBackend>());
    eng::director().setCapture(std::make_unique<jni::JavaCapture>(microphoneClass.c_str()));
    GlobalVar::autoPlay = false;
    GlobalVar::playVoice = true;
    GlobalVar::showNaration = true;
    book->startAt(std::move(scene));
    book->host().advance(0.5);
    return book;
}

// The book that open() started, driven by the other natives until close(), and its microphone
// class's name, which the microphone keeps a pointer to.
std::unique_ptr<book::BookHost> shown;
std::string shownMicrophone;

}  // namespace

extern "C" {

// Starts the book at the menu, the recordings in `dataDir`, the microphone `microphoneClass` (a JNI
// class name).
JNIEXPORT void JNICALL Java_storybook_jvmtest_VoiceProbe_open(JNIEnv* env, jclass /*cls*/, jstring assets,
                                                              jstring dataDir, jstring microphoneClass) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return;
    jni::setJavaVM(vm);
    shown.reset();
    shownMicrophone = chars(env, microphoneClass);
    shown =
        phoneBook(chars(env, assets), chars(env, dataDir), shownMicrophone, StoryApp::SceneFactory(&SceneMenu::scene));
}

// What the screen shows: the running scene's shown nodes (see shownNodes), its name first.
JNIEXPORT jstring JNICALL Java_storybook_jvmtest_VoiceProbe_screen(JNIEnv* env, jclass /*cls*/) {
    if (!shown) return nullptr;
    const eng::Json dump = eng::director().dumpRunningScene();
    std::ostringstream out;
    out << dump["scene"].asString() << "\n";
    shownNodes(dump["tree"], eng::Affine{}, out);
    return env->NewStringUTF(out.str().c_str());
}

// A finger's tap at a design point, then one frame.
JNIEXPORT void JNICALL Java_storybook_jvmtest_VoiceProbe_tap(JNIEnv* /*env*/, jclass /*cls*/, jdouble x, jdouble y) {
    if (!shown) return;
    shown->host().tap({float(x), float(y)});
    shown->host().advance(kFrame);
}

JNIEXPORT void JNICALL Java_storybook_jvmtest_VoiceProbe_advance(JNIEnv* /*env*/, jclass /*cls*/, jdouble seconds) {
    if (shown) shown->host().advance(double(seconds));
}

JNIEXPORT void JNICALL Java_storybook_jvmtest_VoiceProbe_close(JNIEnv* /*env*/, jclass /*cls*/) {
    if (shown) shown->close();
    shown.reset();
}

// Page 1 read aloud for `seconds` from a new start of the book on the same data folder.
JNIEXPORT void JNICALL Java_storybook_jvmtest_VoiceProbe_readPage1(JNIEnv* env, jclass /*cls*/, jstring assets,
                                                                   jstring dataDir, jstring microphoneClass,
                                                                   jdouble seconds) {
    const std::string microphone = chars(env, microphoneClass);
    auto book =
        phoneBook(chars(env, assets), chars(env, dataDir), microphone, StoryApp::SceneFactory(&SceneRead01::scene));
    book->host().advance(double(seconds));
    book->close();
}

}  // extern "C"
