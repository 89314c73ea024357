// What every scene repeats, written once: the factories, touch registration, the hit tests, the
// press pulse, leaving exactly once, and named pictures and buttons for the tree dumps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/destinations.h"
#include "engine/engine.h"

namespace app {

// Built before any entry point runs; scenes place their button menus at the zero point.
inline constexpr eng::Vec2 kZeroPoint{0, 0};

// --- factories ---

// create(): the layer with its fields zeroed, initialised; nothing when initialisation fails.
template <class T>
eng::Ref<T> createLayer() {
    eng::Ref<T> layer = eng::make<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The layer of `stop` in an engine scene, both named after the scene's class (sceneName).
eng::Ref<eng::Scene> sceneHolding(eng::Layer* layer, Stop stop, bool tagged);

// scene(): an engine scene holding the layer; nothing when the layer could not be built, so the
// director keeps the running scene.
template <class T>
eng::Ref<eng::Scene> sceneWith(Stop stop, bool tagged) {
    eng::Ref<T> layer = T::create();
    if (!layer) return nullptr;
    return sceneHolding(layer.get(), stop, tagged);
}

// --- touch registration ---
void registerSingleTouch(eng::Layer* layer, int priority, bool swallows);

// --- hit tests, on points in design points ---
// On a small screen each also takes a touch beside the drawing, within the platform's smallest
// touch area (the director's minTouchSize) where that reaches into no visible sibling's drawing
// and lies no nearer a sibling's; on the tablet and the desktop only the drawing takes a touch.
// A screen where a dp is more than a design point (a phone): touch areas grow there.
bool smallScreen();
// The touch's view location converted by the director into design points.
eng::Vec2 getTouchPoint(const eng::Touch* touch);
// Position ± half the unscaled content size, strict comparisons; anchor, scale and rotation ignored.
bool isTouches(const eng::Node* sprite, eng::Vec2 point);
// As isTouches with the size multiplied by the scale.
bool isTouchesScaled(const eng::Node* sprite, eng::Vec2 point);
// The node's bounding box in its parent's coordinates, edges included.
bool hitsBoundingBox(const eng::Node* node, eng::Vec2 point);
// A fixed rectangle (x, y, width, height), edges included; on a small screen grown about its
// centre to the smallest touch area.
bool hitsRect(const eng::Rect& rect, eng::Vec2 point);

// --- the press pulse: 0.5 s, ending at scale 1.0 ---
eng::ActionRef pressPulse();
// The pulse followed in the same sequence by `then` (a leaving button's call(afterClosing)).
eng::ActionRef pressPulseThen(eng::ActionRef then);

// A scene that leaves is silent and still: every action and timer of every node of its tree
// stops, so nothing in it sounds or starts another leave once its replacement is asked for.
void silenceTree(eng::Node* scene);
// Once a leave has happened, every node of the tree that its Leaving held still is silenced as
// silenceTree does and no longer paused: the scene that left is as still as one silenced outright.
void letGoOfHeld(eng::Node* tree);

// A scene leaves once: the first leaving press wins, later presses and the back key during its
// pulse change nothing, so the scene is never replaced twice. A leave that does not happen (the
// next scene could not be built) gives the scene back: it may leave again, and what it silenced
// for the leave comes back.
class Leaving {
public:
    Leaving() = default;
    Leaving(const Leaving&) = delete;
    Leaving& operator=(const Leaving&) = delete;

    bool start() {
        if (state_->leaving) return false;
        state_->leaving = true;
        return true;
    }
    bool isLeaving() const { return state_->leaving; }

    // What gives the scene back after a leave that did not happen (its music, say); set once,
    // as the scene is built.
    void onFailed(std::function<void()> rearm) { state_->rearm = std::move(rearm); }
    // Holds `tree` (the leaving scene's, which holds this Leaving) still for the leave: its
    // actions and timers wait where they stand. When the leave happens app::leave lets go of
    // them (letGoOfHeld); when it is given back the tree goes on from where it stood.
    void holdStill(eng::Node* tree) {
        tree->pause();
        state_->held = tree;
    }
    // The leave did not happen and the scene is still the running one: it is no longer leaving,
    // what it held still goes on, and what onFailed gave runs.
    void failed() { giveBack(*state_); }
    // failed(), for whoever learns later that the leave did not happen (a build that waited for
    // its files): once this scene is gone it does nothing.
    std::function<void()> failure() const {
        return [weak = std::weak_ptr<State>(state_)] {
            if (auto state = weak.lock()) giveBack(*state);
        };
    }

private:
    struct State {
        bool leaving = false;
        std::function<void()> rearm;
        eng::Node* held = nullptr;
    };
    static void giveBack(State& state) {
        if (!state.leaving) return;
        state.leaving = false;
        if (state.held) state.held->resume();
        state.held = nullptr;
        if (state.rearm) state.rearm();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// --- decoding ahead ---
// The pictures whose paths begin with `prefix` ("gfx/SceneRead02/", "gfx/Results"), as the
// manifest lists them. Without subfolders, only the pictures that lie in the prefix's folder
// itself ("gfx/": the menu's and the shared ones).
std::vector<std::string> picturesUnder(const std::string& prefix, bool withSubfolders = true);
// Has these pictures decoded while this scene is shown, the lists in the order given (most likely
// first), so the scenes they belong to build from memory. Each call replaces the lists before it.
void decodeAhead(const std::vector<std::vector<std::string>>& lists);
// Hears every decodeAhead list, flattened in its order: a platform whose files arrive while the
// book runs (the web page) fetches in that order. nullptr: nobody listens.
using AheadListener = void (*)(const std::vector<std::string>& pictures);
void setAheadListener(AheadListener listener);
// The folder of story page n's pictures, "gfx/SceneReadNN/"; of game n's, "gfx/SceneGameNN/".
std::string pageFolder(int n);
std::string gameFolder(int n);

// --- named children (the name is the field the scene keeps it in) ---
eng::Sprite* addSprite(eng::Node* parent, const std::string& name, const std::string& file, eng::Vec2 pos, int z = 0);
eng::Label* addLabel(eng::Node* parent, const std::string& name, const std::string& text, const std::string& font,
                     float size, eng::Vec2 pos, eng::Size box = {}, eng::HAlign h = eng::HAlign::Center,
                     eng::VAlign v = eng::VAlign::Center, int z = 0);
// A menu button with the same picture for the normal and the pressed look.
eng::MenuItemImage* addButton(eng::Menu* menu, const std::string& name, const std::string& file, eng::Vec2 pos,
                              eng::MenuCallback callback, int z = 0);
// A two-state toggle: state 0 shows `file0`, state 1 `file1`.
eng::MenuItemToggle* addToggle(eng::Menu* menu, const std::string& name, const std::string& file0,
                               const std::string& file1, eng::Vec2 pos, eng::MenuCallback callback, int z = 0);
// A button menu at the zero point.
eng::Menu* addMenu(eng::Node* parent, const std::string& name, int z);

template <class T>
eng::MenuCallback callbackOf(T* scene, void (T::*method)(eng::Node*)) {
    return [scene, method](eng::MenuItem* sender) { (scene->*method)(sender); };
}

// Every field of GlobalVar under its own name, for tree dumps.
eng::Json globalsJson();

}  // namespace app
