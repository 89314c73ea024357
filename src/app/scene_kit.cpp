/*
 * Shared helpers for building scenes and testing touches. The hit tests first try the drawing or
 * rectangle itself, then an area grown to the director's minimum touch size; the tests that take a
 * node also weigh its siblings there. The add helpers create, name, place and attach a node and
 * return a raw pointer, which is good only while the parent keeps the node. The rest list pictures
 * to decode ahead, quieten paused parts of a tree and report the globals as JSON.
 */
#include "app/scene_kit.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/GlobalVar.h"
#include "app/scene_files.h"
#include "engine/touch_area.h"
#include "manifest.h"

namespace app {

void registerSingleTouch(eng::Layer* layer, int priority, bool swallows) {
    eng::director().touchDispatcher().addTargetedDelegate(layer, priority, swallows);
}

bool smallScreen() {
    const eng::Vec2 minimum = eng::director().minTouchSize();
    // One positive axis is enough. With neither, reachesAround gives up at once and a node is hit
    // only on its drawing.
    return minimum.x > 0 || minimum.y > 0;
}

eng::Vec2 getTouchPoint(const eng::Touch* touch) { return eng::director().convertToDesign(touch->viewLocation); }

namespace {

// Where a small screen's touch area lets a finger reach `node`, drawn at `own` in its parent's
// coordinates, beyond its drawing: not into a visible sibling's drawing, nor nearer a sibling's.
// A sibling that lies under the node's centre (the panel or background it sits on) is no rival.
bool reachesAround(const eng::Node* node, const eng::Rect& own, eng::Vec2 p) {
    if (!smallScreen()) return false;
    std::vector<eng::Rect> rivals;
    // A node without a parent has no siblings to compete with, so the list stays empty.
    if (const eng::Node* parent = node->parent()) {
        const eng::Vec2 centre{own.origin.x + own.size.width / 2, own.origin.y + own.size.height / 2};
        for (const auto& child : parent->children()) {
            if (child.get() == node || !child->isVisible()) continue;
            const eng::Rect box = child->boundingBox();
            // A full-screen background contains the centre of a button on it. Counted as a rival,
            // it would cover the whole margin around the button and leave nothing to grow into.
            if (!box.contains(centre)) rivals.push_back(box);
        }
    }
    return eng::reachesGrown(own, rivals, p, eng::director().minTouchSize());
}

// Centred on position(), as the exact tests in isTouches and isTouchesScaled are, so the grown
// area spreads evenly around what they test.
eng::Rect centredBox(const eng::Node* node, float w, float h) {
    const eng::Vec2 c = node->position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace

bool isTouches(const eng::Node* sprite, eng::Vec2 p) {
    eng::Vec2 c = sprite->position();
    eng::Size s = sprite->contentSize();
    // Uses the unscaled size, so shrinking a sprite does not shrink this area. The comparisons are
    // strict: at x 200 with width 100, a point at 150 is outside and 151 is inside.
    if (c.x - s.width / 2 < p.x && p.x < c.x + s.width / 2 && c.y - s.height / 2 < p.y && p.y < c.y + s.height / 2)
        return true;
    return reachesAround(sprite, centredBox(sprite, s.width, s.height), p);
}

bool isTouchesScaled(const eng::Node* sprite, eng::Vec2 p) {
    eng::Vec2 c = sprite->position();
    float w = sprite->contentSize().width * sprite->scaleX();
    float h = sprite->contentSize().height * sprite->scaleY();
    if (c.x - w / 2 < p.x && p.x < c.x + w / 2 && c.y - h / 2 < p.y && p.y < c.y + h / 2) return true;
    // A mirrored sprite has a negative scale, while the box needs a positive size: width 100 at
    // scale -1 gives 100 here.
    return reachesAround(sprite, centredBox(sprite, std::abs(w), std::abs(h)), p);
}

bool hitsBoundingBox(const eng::Node* node, eng::Vec2 p) {
    // The same measure reachesAround takes of the siblings, so node and rivals are compared alike.
    const eng::Rect box = node->boundingBox();
    return box.contains(p) || reachesAround(node, box, p);
}

bool hitsRect(const eng::Rect& r, eng::Vec2 p) {
    // A bare rectangle has no siblings to weigh, so two grown rectangles may overlap and both be
    // hit; the caller's order of tests then decides.
    return r.contains(p) || eng::grownTo(r, eng::director().minTouchSize()).contains(p);
}

eng::ActionRef pressPulse() {
    using namespace eng;
    // The five steps last 0.15 + 0.1 + 0.1 + 0.075 + 0.075 = 0.5 seconds and end at scale 1.
    return seq(scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1.0f), scaleTo(0.075, 0.7f), scaleTo(0.075, 1.0f));
}

eng::ActionRef pressPulseThen(eng::ActionRef then) {
    using namespace eng;
    // The same steps as pressPulse, so then starts after half a second. Change both lists
    // together, or buttons will pulse differently.
    return seq(scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1.0f), scaleTo(0.075, 0.7f), scaleTo(0.075, 1.0f),
               std::move(then));
}

std::vector<std::string> picturesUnder(const std::string& prefix, bool withSubfolders) {
    std::vector<std::string> pictures;
    for (const manifest::Asset& asset : manifest::allAssets()) {
        // rfind from position 0 can match only at the start of the path, which makes this a prefix
        // test.
        if (!manifest::isPicture(asset.kind) || asset.path.rfind(prefix, 0) != 0) continue;
        // The search begins after the prefix, so its own slashes do not count: under
        // "gfx/SceneRead03/", "gfx/SceneRead03/a.png" is kept and "gfx/SceneRead03/b/a.png" is
        // skipped.
        if (!withSubfolders && asset.path.find('/', prefix.size()) != std::string_view::npos) continue;
        pictures.emplace_back(asset.path);
    }
    return pictures;
}

namespace {
AheadListener g_aheadListener = nullptr;
}  // namespace

void setAheadListener(AheadListener listener) { g_aheadListener = listener; }

void decodeAhead(const std::vector<std::vector<std::string>>& lists) {
    std::vector<std::string> pictures;
    // Flattened in the order given, with repeats kept, so the listener and the texture cache
    // receive the same list.
    for (const std::vector<std::string>& list : lists) pictures.insert(pictures.end(), list.begin(), list.end());
    if (g_aheadListener) g_aheadListener(pictures);
    eng::director().textureCache().prefetch(pictures);
}

namespace {
std::string numberedFolder(const char* scene, int n) {
    char folder[32];
    // Numbers below ten get a leading zero: "SceneRead" with 3 gives "gfx/SceneRead03/". The
    // folder names must be padded the same way.
    std::snprintf(folder, sizeof folder, "gfx/%s%02d/", scene, n);
    return folder;
}
}  // namespace

std::string pageFolder(int n) { return numberedFolder("SceneRead", n); }
std::string gameFolder(int n) { return numberedFolder("SceneGame", n); }

eng::Ref<eng::Scene> sceneHolding(eng::Layer* layer, Stop stop, bool tagged) {
    // One name for scene and layer, the same that filesReady passes to the platform.
    const std::string name = sceneName(stop);
    auto scene = eng::Scene::create();
    scene->setName(name);
    layer->setName(name);
    if (tagged) layer->setTag(1);
    scene->addChild(layer, 0);
    return scene;
}

void silenceTree(eng::Node* node) {
    node->stopAllActions();
    node->unscheduleAllTimers();
    for (const auto& child : node->children()) silenceTree(child.get());
}

void letGoOfHeld(eng::Node* node) {
    if (node->isPaused()) {
        // Silenced before the resume, or the actions and timers held by the pause would run on.
        // silenceTree has covered everything below, so the search goes no deeper on this branch.
        silenceTree(node);
        node->resume();
        return;
    }
    for (const auto& child : node->children()) letGoOfHeld(child.get());
}

eng::Sprite* addSprite(eng::Node* parent, const std::string& name, const std::string& file, eng::Vec2 pos, int z) {
    auto s = eng::Sprite::create(file);
    s->setName(name);
    s->setPosition(pos);
    parent->addChild(s.get(), z);
    return s.get();
}

eng::Label* addLabel(eng::Node* parent, const std::string& name, const std::string& text, const std::string& font,
                     float size, eng::Vec2 pos, eng::Size box, eng::HAlign h, eng::VAlign v, int z) {
    auto l = eng::Label::create(text, font, size, box, h, v);
    l->setName(name);
    l->setPosition(pos);
    parent->addChild(l.get(), z);
    return l.get();
}

eng::MenuItemImage* addButton(eng::Menu* menu, const std::string& name, const std::string& file, eng::Vec2 pos,
                              eng::MenuCallback callback, int z) {
    // One file serves as both pictures, so a press does not change the picture.
    auto b = eng::MenuItemImage::create(file, file, std::move(callback));
    b->setName(name);
    b->setPosition(pos);
    menu->addItem(b.get(), z);
    return b.get();
}

eng::MenuItemToggle* addToggle(eng::Menu* menu, const std::string& name, const std::string& file0,
                               const std::string& file1, eng::Vec2 pos, eng::MenuCallback callback, int z) {
    auto a = eng::MenuItemImage::create(file0, file0);
    auto b = eng::MenuItemImage::create(file1, file1);
    // The callback belongs to the toggle, not to its two items; file0 is the first state and file1
    // the second.
    auto t = eng::MenuItemToggle::create({a, b}, std::move(callback));
    t->setName(name);
    t->setPosition(pos);
    menu->addItem(t.get(), z);
    return t.get();
}

eng::Menu* addMenu(eng::Node* parent, const std::string& name, int z) {
    auto m = eng::Menu::create();
    m->setName(name);
    // Set explicitly so that the positions given to addButton and addToggle are not shifted by the
    // menu's own.
    m->setPosition(kZeroPoint);
    parent->addChild(m.get(), z);
    return m.get();
}

// The keys repeat the variables' spelling, except MUSIC, whose value comes from a call. Renaming a
// key changes what readers of this JSON find.
eng::Json globalsJson() {
    return eng::Json::object()
        .set("autoPlay", GlobalVar::autoPlay)
        .set("playVoice", GlobalVar::playVoice)
        .set("showNaration", GlobalVar::showNaration)
        .set("numScene", GlobalVar::numScene)
        .set("volume", GlobalVar::volume)
        .set("resultsGame", GlobalVar::resultsGame)
        .set("resultsScore", GlobalVar::resultsScore)
        .set("resultsStar", GlobalVar::resultsStar)
        .set("resultsType", GlobalVar::resultsType)
        .set("MUSIC", GlobalVar::isMusicEnable());
}

}  // namespace app
