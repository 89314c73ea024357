// The book in a browser: GL ES 2 on WebGL in the page's 4:3 canvas, which the book fills exactly;
// mouse and touches on the canvas as touches, Escape and the browser's back as the back key, a
// hidden page or a phone held upright as the background, sound through Web Audio, settings in
// local storage, the trace on the console. The splash's files are in the module's file system at
// /assets before main runs; the other scenes' follow while the book plays (the page's loader).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "app/java_side.h"
#include "app/scene_files.h"
#include "app/scene_kit.h"
#include "audio/web_audio.h"
#include "common/book_entry.h"
#include "engine/engine.h"
#include "engine/trace.h"
#include "web_aligner.h"
#include "web_capture.h"
#include "web_context.h"
#include "web_data.h"
#include "web_mirror.h"
#include "web_recordings.h"
#include "web_side.h"
#include "web_store.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kStoreFile = "/settings/settings.store";
constexpr const char* kStorageKey = "storybook.settings";

// Every event as a JSON line, as the headless runner prints it: "t" first, the seconds since the
// book started (as the runner's clock, it runs on in the background), then the event.
class ConsoleTrace : public eng::TraceSink {
public:
    void emit(const eng::Json& event) override {
        eng::Json line = eng::Json::object();
        line.set("t", std::round(emscripten_get_now() - startMs) / 1000);
        for (auto& [key, value] : event.members()) line.set(key, value);
        web::consoleLine(line.dump());
    }
    double startMs = emscripten_get_now();
};

// clang-format off
EM_JS(void, storybook_page_frame, (double startMs, double cpuMs), { Module.storybookPage.frame(startMs, cpuMs); });
EM_JS(void, storybook_page_ended, (), { Module.storybookPage.ended(); });
EM_JS(void, storybook_page_started, (), { Module.storybookPage.started(); });
// Where the canvas is, for event positions given relative to the page.
EM_JS(void, storybook_canvas_rect, (double* out), {
    var r = Module.canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = r.left; HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width; HEAPF64[(out >> 3) + 3] = r.height;
});
// The browser's "reduce motion" setting, now and whenever it changes, as the book's session
// preference.
EM_JS(void, storybook_watch_reduced_motion, (), {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(prefers-reduced-motion: reduce)');
    var tell = function() { Module._storybook_web_reduced_motion(query.matches ? 1 : 0); };
    if (query.addEventListener) query.addEventListener('change', tell);
    tell();
});
// clang-format on

struct Page {
    ConsoleTrace trace;
    std::unique_ptr<web::WebSide> side;
    web::LocalStorageFile storage{kStoreFile, kStorageKey};
    int width = 0, height = 0;  // the canvas's drawing buffer, in pixels
    // The book is in the background while the page is hidden or the phone is held upright.
    bool hidden = false, covered = false, background = false;
    bool quit = false, mouseDown = false;
};
Page* g_page = nullptr;

// The canvas's drawing buffer follows its size on the page times the screen's pixel density.
void fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double density = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, int(std::lround(cssW * density))), h = std::max(1, int(std::lround(cssH * density)));
    if (w == g_page->width && h == g_page->height) return;
    g_page->width = w, g_page->height = h;
    // Setting a size, even the one it has, clears the drawing buffer and makes it anew: the page
    // gives the canvas this size before it makes the context, so the start does not pay again.
    int now[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &now[0], &now[1]);
    if (now[0] != w || now[1] != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    // A CSS pixel is the web's dp, so the density is the drawing buffer's pixels per CSS pixel.
    eng::director().setViewDensity(float(density));
    if (eng::director().hasView()) eng::director().setFrameSize({float(w), float(h)});
}

// A point on the page (CSS pixels from its top left) in the canvas's drawing-buffer pixels.
eng::Vec2 toView(long clientX, long clientY) {
    double r[4];
    storybook_canvas_rect(r);
    const double sx = r[2] > 0 ? g_page->width / r[2] : 1, sy = r[3] > 0 ? g_page->height / r[3] : 1;
    return {float((double(clientX) - r[0]) * sx), float((double(clientY) - r[1]) * sy)};
}

const eng::Node* findNode(const eng::Node* n, std::string_view name) {
    if (!n) return nullptr;
    if (n->name() == name) return n;
    for (auto& c : n->children())
        if (const eng::Node* found = findNode(c.get(), name)) return found;
    return nullptr;
}

void afterInput() { g_page->storage.persist(); }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const eng::Vec2 p = toView(e->clientX, e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        book::touchBegan(0, p.x, p.y);
        g_page->mouseDown = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && g_page->mouseDown) {
        book::touchEnded(0, p.x, p.y);
        g_page->mouseDown = false;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && g_page->mouseDown) {
        book::touchMoved(0, p.x, p.y);
    }
    afterInput();
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // Finger ids after the mouse's 0.
        const int id = 1 + int(t.identifier & 0xFFFF);
        const eng::Vec2 p = toView(t.clientX, t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                book::touchBegan(id, p.x, p.y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                book::touchMoved(id, p.x, p.y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                book::touchEnded(id, p.x, p.y);
                break;
            default:
                book::touchCancelled(id, p.x, p.y);
                break;
        }
    }
    afterInput();
    // Handled: the browser sends no mouse events after these and does not scroll.
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat || std::string_view(e->key) != "Escape") return EM_FALSE;
    book::backKey();
    afterInput();
    return EM_TRUE;
}

void updateBackground() {
    const bool away = g_page->hidden || g_page->covered;
    if (away == g_page->background || eng::director().hasEnded()) return;
    g_page->background = away;
    if (away)
        book::enterBackground();
    else
        book::enterForeground();
    g_page->storage.persist();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g_page->hidden = e->hidden;
    updateBackground();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    return EM_FALSE;
}

// One of the browser's animation frames; false once the book has ended, which asks for no more.
EM_BOOL frame(double, void*) {
    auto& director = eng::director();
    if (g_page->quit && !director.hasEnded()) book::closeApp();
    if (director.hasEnded()) {
        g_page->storage.persist();
        storybook_page_ended();
        return EM_FALSE;
    }
    // A hidden page gets no animation frames; this only covers the frame already on its way.
    if (g_page->background) return EM_TRUE;
    const double start = emscripten_get_now();
    book::mainLoop(start / 1000.0);
    storybook_page_frame(start, emscripten_get_now() - start);
    web::updateMirror();
    g_page->storage.persist();
    return EM_TRUE;
}

}  // namespace

extern "C" {

// The page's loader has written another pack: a scene waiting for its files may be built.
EMSCRIPTEN_KEEPALIVE void storybook_web_files_arrived() {
    if (!g_page) return;
    app::filesArrived();
    afterInput();
}

// The page's loader has given up the packs of the scene named `scene` that the book waits for:
// the wait ends and the running scene is usable again.
EMSCRIPTEN_KEEPALIVE void storybook_web_files_unavailable(const char* scene) {
    if (!g_page || !scene) return;
    app::filesUnavailable(scene);
    afterInput();
}

// Whether the book is where a new build can be taken without losing the child's place: on the
// splash or the menu, with no scene on its way in.
EMSCRIPTEN_KEEPALIVE int storybook_web_at_rest() {
    if (!g_page || eng::director().hasEnded()) return 0;
    const eng::Scene* running = eng::director().runningScene();
    if (!running) return 0;
    const std::string_view name = running->name();
    return name == "SceneSplash" || name == "SceneMenu" ? 1 : 0;
}

// A screen reader pressed the button mirrored for the running scene's node kept in the field
// `name`: a tap at its centre, as a finger gives it. False when no such button is on the screen.
EMSCRIPTEN_KEEPALIVE int storybook_web_press(const char* name) {
    if (!g_page || !name || eng::director().hasEnded() || g_page->background) return 0;
    const bool pressed = web::pressButton(name);
    afterInput();
    return pressed ? 1 : 0;
}

// The page covers the book with its turning picture (1) or takes it away (0).
EMSCRIPTEN_KEEPALIVE void storybook_web_cover(int covered) {
    if (!g_page) return;
    g_page->covered = covered != 0;
    updateBackground();
}

// The browser's back (the page's history popped): the book's back key.
EMSCRIPTEN_KEEPALIVE void storybook_web_back() {
    if (!g_page || eng::director().hasEnded()) return;
    book::backKey();
    afterInput();
}

// The browser says whether its user prefers less motion.
EMSCRIPTEN_KEEPALIVE void storybook_web_reduced_motion(int reduce) {
    if (!g_page) return;
    book::setReducedMotionPreferred(reduce != 0);
}

// Where the running scene's node kept in the field `name` shows on the page, in CSS pixels from
// the canvas's top left (the page adds where the canvas is): its picture's centre, for the
// browser test and for trying the book by hand. False when the scene has no such node.
EMSCRIPTEN_KEEPALIVE int storybook_web_node_centre(const char* name, double* out) {
    if (!g_page || !name) return 0;
    const eng::Node* node = findNode(eng::director().currentScene(), name);
    if (!node) return 0;
    const eng::Size s = node->contentSize();
    const eng::Vec2 design = node->convertToWorldSpace({s.width / 2, s.height / 2});
    // Exact fit: the design area covers the canvas, y upwards from its bottom.
    const eng::Size area = eng::director().designSize();
    double r[4];
    storybook_canvas_rect(r);
    out[0] = double(design.x) / area.width * r[2];
    out[1] = (1.0 - double(design.y) / area.height) * r[3];
    return 1;
}

// The box of the running scene's node kept in the field `name`, in CSS pixels from the canvas's
// top left: left, top, width, height, and for a label its font size as drawn (0 for anything
// else). For the browser test, which holds the page's text against the smallest letters a phone
// may show. False when the scene has no such node.
EMSCRIPTEN_KEEPALIVE int storybook_web_node_box(const char* name, double* out) {
    if (!g_page || !name) return 0;
    const eng::Node* node = findNode(eng::director().currentScene(), name);
    if (!node) return 0;
    const eng::Size s = node->contentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
    const eng::Size area = eng::director().designSize();
    double r[4];
    storybook_canvas_rect(r);
    const double sx = r[2] / area.width, sy = r[3] / area.height;
    out[0] = std::min(a.x, b.x) * sx;
    out[1] = (area.height - std::max(a.y, b.y)) * sy;
    out[2] = std::abs(b.x - a.x) * sx;
    out[3] = std::abs(b.y - a.y) * sy;
    // A label's letters are as tall as its font is large, scaled as its box is upwards.
    const auto* label = dynamic_cast<const eng::Label*>(node);
    out[4] = label && s.height > 0 ? double(label->fontSize()) * std::abs(b.y - a.y) / s.height * sy : 0;
    return 1;
}

}  // extern "C"

int main() {
    g_page = new Page;  // lives as long as the page

    // The page made this context already, with these attributes (index.html): the two stay alike.
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    // The renderer is plain OpenGL ES 2 and asks for no extension: enabling every one the browser
    // offers (the default) was a tenth of a second of the start, before the first frame.
    attrs.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        web::consoleLine("storybook: this browser gives the page no WebGL; the book cannot draw");
        storybook_page_ended();
        return 1;
    }

    auto& director = eng::director();
    director.setTraceSink(&g_page->trace);
    director.files().setSource(std::make_shared<web::PackFiles>());
    g_page->storage.restore();
    director.store().open(kStoreFile);
    // The grown-up's recordings, already in the file system (the page waited for them).
    director.setRecordings(std::make_unique<web::WebRecordings>());
    app::setAligner(web::wordAligner());
    app::setAlignerPreparation(web::prepareWordAligner);
    director.setCapture(std::make_unique<web::WebCapture>());
    director.setRenderer(web::contextRenderer(gl));
    director.audio().setBackend(std::make_unique<web::WebAudioBackend>());
    g_page->side = std::make_unique<web::WebSide>(&web::WebAudioBackend::setMasterVolume, [] { g_page->quit = true; });
    app::setJavaSide(&g_page->side->table());
    app::setAheadListener(&web::fetchAhead);
    app::useSceneFiles({&web::sceneReady, &web::fetchFirst, &web::showWaiting});

    fitCanvas();
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Move and release on the whole window, so a press that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);

    // A context the browser takes away comes back with every picture, as a new one on the phone.
    web::keepContext(kCanvas, gl, [] { book::firstFrameInit(g_page->width, g_page->height); });

    g_page->trace.startMs = emscripten_get_now();  // the book starts now
    book::firstFrameInit(g_page->width, g_page->height);
    storybook_watch_reduced_motion();
    storybook_page_started();
    // The browser's animation frames (the html5 loop: Emscripten's main loop would bring its whole
    // Browser object into the script); main returns and the page keeps running.
    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
