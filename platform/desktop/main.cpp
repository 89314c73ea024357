// storybook: the book in a desktop window. OpenGL ES 2 through SDL2, sound through SDL2_mixer,
// the mouse and touches as touches, Escape and Backspace as the back key, minimising or
// losing the focus as going to the background.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/parental_gate.h"
#include "asset_check.h"
#include "audio/sdl_audio.h"
#include "audio/sdl_capture.h"
#include "common/book_entry.h"
#include "common/own_voice_setup.h"
#include "desktop_java.h"
#include "desktop_options.h"
#include "display_check.h"
#include "engine/engine.h"
#include "gles/gl_renderer.h"
#include "settings_file.h"
#include "word_aligner.h"

namespace {

// Answers --check-assets with an exit status: 2 when `dir` is no folder, 1 when the report is not
// complete, 0 when it is. It runs before a window is opened, so it needs no display.
int checkAssets(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "storybook: --check-assets: not a folder: " << dir << '\n';
        return 2;
    }
    const manifest::CheckReport report = manifest::checkAssets(dir);
    std::cout << manifest::formatReport(report, dir);
    return report.complete() ? 0 : 1;
}

std::string defaultStore() {
    // $XDG_DATA_HOME/mirvalo/storybook/ (SDL creates it).
    char* dir = SDL_GetPrefPath("mirvalo", "storybook");
    // An empty path goes to the store in place of a file name, and the program carries on after
    // the warning.
    if (!dir) {
        eng::logFormat(eng::LogLevel::Warning, "no user data folder (%s); settings are not kept", SDL_GetError());
        return {};
    }
    // The path is built while SDL's buffer still exists; the buffer is the caller's to release,
    // with SDL_free and not free.
    std::string path = desktop::settingsFileIn(dir);
    SDL_free(dir);
    return path;
}

// Every event as a JSON line, "t" first (seconds since the start, as the headless runner's
// clock), then "mixed": how much sound the mixer had put out when it happened, the place in the
// sound the window played (a mark can be held against the samples it came with), then the event.
class FileTrace : public eng::TraceSink {
public:
    FileTrace(std::ofstream out, const sdlaudio::SdlAudioBackend& mixer) : out_(std::move(out)), mixer_(mixer) {}
    void emit(const eng::Json& event) override {
        eng::Json line = eng::Json::object();
        // SDL counts in milliseconds, so 1234 ticks after construction are written as 1.234.
        line.set("t", std::round(double(SDL_GetTicks64() - start_)) / 1000);
        // Kept to five decimals, finer than "t", so that a mark can be placed within the samples:
        // 0.1234567 becomes 0.12346.
        line.set("mixed", std::round(mixer_.mixedSeconds() * 1e5) / 1e5);
        for (auto& [key, value] : event.members()) line.set(key, value);
        out_ << line.dump() << '\n';
        // Flushed line by line, so the trace can be followed while the book runs and holds the
        // last event if the program dies.
        out_.flush();
    }

private:
    std::ofstream out_;
    // Borrowed: the director's audio owns the mixer, so no event may be emitted here once the
    // director is destroyed.
    const sdlaudio::SdlAudioBackend& mixer_;
    Uint64 start_ = SDL_GetTicks64();
};

// Owns SDL's video side, the window and the GL context. `open` may stop at any step; the members
// still null tell the destructor what was never made, so a half-opened window is cleaned up the
// same way.
class Window {
public:
    bool open(int w, int h) {
        const desktop::DisplayEnvironment env = desktop::displayEnvironment();
        // Asked before SDL_Init, while the environment alone can tell; the second check below
        // needs the driver SDL really chose.
        if (const std::string why = desktop::missingDisplay(env); !why.empty()) return say(why);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video system");
        const char* driver = SDL_GetCurrentVideoDriver();
        if (const std::string why = desktop::unseenDriver(env, driver ? driver : ""); !why.empty()) return say(why);
        // The GL attributes count only for windows and contexts made after them, so they must be
        // set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Stops SDL from also sending touches as mouse events; otherwise one finger would reach
        // the book twice, as touch 0 and under its own id.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        window_ = SDL_CreateWindow("Tiwu Sambarunga", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail("cannot open a window");
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) return fail("cannot create an OpenGL ES 2 context");
        SDL_GL_SetSwapInterval(1);
        return true;
    }
    // The context goes before the window it was made for, and SDL_Quit comes last. GL objects must
    // have been released by then, which is why main destroys the director first.
    ~Window() {
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SDL_Window* sdl() const { return window_; }
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    // Window points (mouse) to drawable pixels (the view), which differ on high-density screens.
    void toPixels(float& x, float& y) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        drawableSize(dw, dh);
        // With a 1024x768 window on a 2048x1536 drawable, the point (100, 50) becomes (200, 100).
        // A window without a size leaves the point alone instead of dividing by zero.
        if (ww > 0 && wh > 0) x *= float(dw) / float(ww), y *= float(dh) / float(wh);
    }

private:
    static bool say(const std::string& why) {
        std::cerr << why << '\n';
        return false;
    }
    // For failures of SDL calls: adds SDL's own reason, so it must run before another SDL call can
    // replace that text.
    bool fail(const char* what) {
        std::cerr << "storybook: " << what << ": " << SDL_GetError() << '\n';
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "storybook: " << error << "; --help lists the options\n";
        return 2;
    }
    if (options->help) {
        std::cout << desktop::usage();
        return 0;
    }
    if (!options->checkAssets.empty()) return checkAssets(options->checkAssets);

    const std::string assets = options->assets.empty() ? desktop::defaultAssets() : options->assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "storybook: no asset folder at " << assets << " (build the project or pass --assets DIR)\n";
        return 2;
    }

    // Declared ahead of the other objects that live to the end of main, so it is destroyed after
    // them and the GL context outlasts its users.
    Window window;
    if (!window.open(options->width, options->height)) return 1;

    auto& director = eng::director();
    director.files().setAssetRoot(assets);
    director.store().open(options->store.empty() ? defaultStore() : options->store);
    // Takes the path from the store, so the store must have been opened first. The system's
    // microphone is set up only when no file stands in for it.
    book::setUpOwnVoice(director.store().path(), options->microphone);
    if (options->microphone.empty()) director.setCapture(std::make_unique<sdlaudio::SdlCapture>());
    app::setAligner(desktop::wordAligner(desktop::alignScript()));
    director.setRenderer(std::make_unique<gles::GlRenderer>());
    auto audio = std::make_unique<sdlaudio::SdlAudioBackend>();
    // The director takes ownership on the next line; this plain pointer stays for the trace and
    // the volume callback, which must not use it after the director is destroyed.
    sdlaudio::SdlAudioBackend* mixer = audio.get();
    director.audio().setBackend(std::move(audio));
    std::unique_ptr<FileTrace> trace;
    if (!options->trace.empty()) {
        std::ofstream out(options->trace, std::ios::trunc);
        if (!out) {
            std::cerr << "storybook: --trace \"" << options->trace << "\": cannot be written\n";
            return 2;
        }
        trace = std::make_unique<FileTrace>(std::move(out), *mixer);
        // The director gets a plain pointer while `trace` keeps the object, so the sink is
        // unhooked before main returns.
        director.setTraceSink(trace.get());
    }

    bool quit = false;
    desktop::DesktopJava java(
        std::cout, [mixer](float v) { mixer->setMasterVolume(v); }, [&quit] { quit = true; });
    app::setJavaSide(&java.table());
    app::setParentalGateEnabled(options->parentalGate);

    int w = 0, h = 0;
    // The view is measured in drawable pixels, which can be more than the --size asked for on a
    // high-density screen.
    window.drawableSize(w, h);
    eng::director().setViewDensity(options->density);
    book::firstFrameInit(w, h);

    bool background = false, mouseDown = false;
    const Uint64 start = SDL_GetTicks64();
    // Seconds since just before the loop; frames, waits and --quit-after all share this clock.
    auto now = [start] { return double(SDL_GetTicks64() - start) / 1000.0; };
    // Minimising can bring both a minimised and a focus-lost event. The flag lets only the first
    // through, so the book gets one enterBackground for each enterForeground.
    auto toBackground = [&] {
        if (!background) book::enterBackground(), background = true;
    };
    auto toForeground = [&] {
        if (background) book::enterForeground(), background = false;
    };

    // Frames come one interval apart at most; between them the loop sleeps until the next one
    // has something to do (an event wakes it at once), so a still page costs nothing.
    double lastFrame = -1;
    while (!quit && !director.hasEnded()) {
        SDL_Event e;
        // In the background nothing runs: look at the window now and then.
        double wait = background ? 0.1 : 0;
        // The wait runs from the start of the last frame. If that was at 10.0, nothing is due for
        // 2 s and it is now 10.005, the loop sleeps 1.995 s. The cap of an hour keeps the
        // milliseconds within an int. Before the first frame there is no wait.
        if (!background && lastFrame >= 0) {
            const double due = std::max(director.animationInterval(), director.secondsUntilDue());
            wait = lastFrame + std::min(due, 3600.0) - now();
        }
        if (options->quitAfter) wait = std::min(wait, *options->quitAfter - now());
        // With a null event SDL leaves what woke it in the queue for the poll below. Rounding up
        // avoids waking just short of the frame: 16.2 ms becomes 17.
        if (wait > 0.0005) SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));
        // Only the interval is tested here, not secondsUntilDue, so an event that ends a long
        // sleep early still gets a frame promptly. The half millisecond matches the shortest wait
        // worth sleeping for.
        if (!background && now() >= lastFrame + director.animationInterval() - 0.0005) {
            // Events that came meanwhile land after the frames they waited through.
            const double frameStart = now();
            book::mainLoop(frameStart);
            lastFrame = frameStart;
            // Swapping without having drawn could show an undefined back buffer, so a skipped
            // frame leaves the window's picture as it is.
            if (director.lastFrameDrawn()) SDL_GL_SwapWindow(window.sdl());
        }
        const bool got = SDL_PollEvent(&e);
        for (bool more = got; more; more = SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            // `w` and `h` must be refreshed here, as finger positions are scaled
                            // by them too.
                            window.drawableSize(w, h);
                            director.setFrameSize({float(w), float(h)});
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            // What the window showed was lost (uncovered, moved between screens).
                            director.setNeedsRedraw();
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            toBackground();
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            toForeground();
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                case SDL_MOUSEMOTION: {
                    // The type is tested first because a motion event has no `button` member to
                    // read.
                    if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                    float x = float(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
                    float y = float(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
                    window.toPixels(x, y);
                    // Moves and releases count only after a press seen here, so hovering does
                    // nothing and touch 0 is not ended twice.
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        book::touchBegan(0, x, y), mouseDown = true;
                    else if (e.type == SDL_MOUSEBUTTONUP && mouseDown)
                        book::touchEnded(0, x, y), mouseDown = false;
                    else if (e.type == SDL_MOUSEMOTION && mouseDown)
                        book::touchMoved(0, x, y);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // Finger ids after the mouse's 0; positions are fractions of the window.
                    const int id = 1 + int(e.tfinger.fingerId & 0xFFFF);
                    // `w` and `h` are already drawable pixels, so toPixels must not be applied:
                    // 0.5 across a 2048-pixel view is 1024.
                    const float x = e.tfinger.x * float(w), y = e.tfinger.y * float(h);
                    if (e.type == SDL_FINGERDOWN)
                        book::touchBegan(id, x, y);
                    else if (e.type == SDL_FINGERUP)
                        book::touchEnded(id, x, y);
                    else
                        book::touchMoved(id, x, y);
                    break;
                }
                case SDL_KEYDOWN:
                    // A key held down counts once, so it neither goes back through several pages
                    // nor runs the volume up.
                    if (e.key.repeat) break;
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_BACKSPACE:
                        case SDLK_AC_BACK:
                            book::backKey();
                            break;
                        case SDLK_PLUS:
                        case SDLK_EQUALS:
                        case SDLK_KP_PLUS:
                        case SDLK_VOLUMEUP:
                            java.changeVolumeBy(0.1f);
                            break;
                        case SDLK_MINUS:
                        case SDLK_KP_MINUS:
                        case SDLK_VOLUMEDOWN:
                            java.changeVolumeBy(-0.1f);
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
        }
        if (options->quitAfter && now() >= *options->quitAfter) quit = true;
    }
    // The book is closed here only when the loop ended from outside, such as by the window's close
    // button or --quit-after; a director that has ended needs no second closing.
    if (!director.hasEnded()) book::closeApp();
    // The table and the trace are locals of main, so the pointers to them are withdrawn before the
    // director goes. Destroying it here, not at program exit, happens while the window's GL
    // context still exists.
    app::setJavaSide(nullptr);
    director.setTraceSink(nullptr);
    eng::Director::destroyInstance();
    return 0;
}
