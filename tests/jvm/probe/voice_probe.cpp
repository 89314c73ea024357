// A test native that runs a copy of the book inside the VM with the phone's own microphone and
// audio backends: a grown-up records line 1 of page 1 on the recording screen, through the
// stand-in microphone class it is handed, and page 1 is then read aloud. Its answers are the
// screen's words at each step; the Java side checks what reached its stand-ins.
#include <jni.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GlobalVar.h"
#include "app/choices.h"
#include "app/own_voice.h"
#include "audio/jni_audio.h"
#include "audio/jni_capture.h"
#include "common/book_host.h"
#include "front/SceneMenu.h"
#include "front/recording_screen.h"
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

const char* phaseName(front::RecordingScreen::Phase p) {
    switch (p) {
        case front::RecordingScreen::Phase::Idle:
            return "idle";
        case front::RecordingScreen::Phase::Taking:
            return "taking";
        case front::RecordingScreen::Phase::Hearing:
            return "hearing";
    }
    return "?";
}

// The book as the phone's library sets it up: the Java side's audio and microphone, the
// recordings beside the settings in the data folder.
std::unique_ptr<book::BookHost> phoneBook(const std::string& assets, const std::string& data,
                                          const std::string& microphoneClass, StoryApp::SceneFactory scene) {
    book::BookHost::Options o;
    o.assetRoot = assets;
    o.storePath = data + "/settings.store";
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

}  // namespace

extern "C" {

// Records line 1 of page 1 with a take of `takeSeconds` through `microphoneClass` (a JNI class
// name), then reads page 1 aloud for `readSeconds`. Answers "step phase message" lines.
JNIEXPORT jstring JNICALL Java_storybook_jvmtest_VoiceProbe_recordAndRead(JNIEnv* env, jclass /*cls*/, jstring assets,
                                                                          jstring dataDir, jstring microphoneClass,
                                                                          jdouble takeSeconds, jdouble readSeconds) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    jni::setJavaVM(vm);
    const std::string root = chars(env, assets), data = chars(env, dataDir), mic = chars(env, microphoneClass);
    std::ostringstream answers;
    {
        auto book = phoneBook(root, data, mic, StoryApp::SceneFactory(&SceneMenu::scene));
        front::RecordingScreen* screen =
            front::openRecordingScreen(book->currentScene()->children().front().get(), 100);
        auto note = [&](const char* step) {
            answers << step << " " << phaseName(screen->phase()) << " " << screen->recMessage->text() << "\n";
        };
        auto press = [&](const front::RecordingScreen::Button& b) {
            book->host().tap(b.back->position());
            book->host().advance(kFrame);
        };
        book->host().tap(screen->recLine[0]->position());
        press(screen->recRecord);
        note("record");
        book->host().advance(double(takeSeconds));
        if (screen->phase() == front::RecordingScreen::Phase::Taking) {
            press(screen->recRecord);
            note("stop");
            press(screen->recKeep);
            note("keep");
        }
        answers << "recorded " << (app::hasOwnRecording(1, 1) ? "yes" : "no") << "\n";
    }
    if (readSeconds > 0) {
        auto book = phoneBook(root, data, mic, StoryApp::SceneFactory(&SceneRead01::scene));
        book->host().advance(double(readSeconds));
        book->close();
    }
    if (env->ExceptionCheck()) return nullptr;
    return env->NewStringUTF(answers.str().c_str());
}

}  // extern "C"
