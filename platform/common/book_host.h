// The whole app in-process on a virtual clock: a headless engine host, the desktop Java side
// (an in-process table) and the StoryApp, started like a fresh process. Tests of every scene and
// the headless runner drive the app through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/StoryApp.h"
#include "app/java_table.h"
#include "engine/headless_host.h"

namespace book {

class BookHost {
public:
    struct Options : eng::HeadlessHost::Options {
        // What the Java side's "getVolume" answers.
        float javaVolume = 1.0f;
        // Methods the Java side lacks, and methods that throw when called.
        std::vector<std::string> javaMissing;
        std::vector<std::string> javaThrows;
        // The grown-ups' gate before the ways out of the book; off, as in the desktop program.
        bool parentalGate = false;
        // A WAV file standing in for the microphone; empty: no microphone.
        std::string microphone;
    };

    BookHost();
    explicit BookHost(Options options);
    ~BookHost();
    BookHost(const BookHost&) = delete;
    BookHost& operator=(const BookHost&) = delete;

    // The platform's first frame: the app starts with the splash.
    void launch();
    // The app starts with the given scene in place of the splash (tests of one scene).
    void startAt(StoryApp::SceneFactory firstScene);
    void startAt(eng::Ref<eng::Scene> firstScene);

    eng::HeadlessHost& host() { return *host_; }
    app::JavaTable& java() { return java_; }
    const Options& options() const { return options_; }

    // The app leaves the foreground and comes back.
    void background();
    void foreground();
    // The drawing surface was lost and re-created: the renderer calls the first-frame start-up
    // again.
    void contextLost();
    // The activity's notifications.
    void volume(float v);
    void close();

    // The running scene as the dump event's body: scene name, the shared state, the node tree,
    // and the transition's kind while one runs.
    eng::Json dump() const;

    // Shorthands for tests.
    eng::Scene* currentScene() const;
    // The current scene's layer (its first child), as the scene's own class when it is one.
    template <class T>
    T* layer() const {
        eng::Scene* s = currentScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front().get());
    }

private:
    Options options_;
    app::JavaTable java_;
    std::unique_ptr<eng::HeadlessHost> host_;
};

}  // namespace book
