/*
 * Turns the running scene into the text a screen reader gets, and hands it from the rendering
 * thread to the threads that ask. Each refresh builds the new tree in locals and takes the mutex
 * only to compare and store it, so askers wait briefly. The id table and the last line read stay
 * outside the mutex because refresh alone touches them.
 */
#include "reader_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/reader_mirror.h"
#include "engine/engine.h"

namespace jni {
namespace {

// A name on one line of the tree.
std::string oneLine(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// The item's rectangle in the view's whole pixels, within the view.
std::string boundsOf(const eng::Rect& r) {
    auto& d = eng::director();
    const eng::Size view = d.frameSize();
    // Scene y grows upwards and view y downwards, so the corner with maxY gives the top left.
    const eng::Vec2 a = d.convertToView({r.minX(), r.maxY()}), b = d.convertToView({r.maxX(), r.minY()});
    auto clamp = [](float v, float hi) { return int(std::clamp(v, 0.0f, hi)); };
    // Rounded outwards, so 10.4 to 20.2 becomes 10 to 21; an item wholly past the right edge of an
    // 800 wide view gets 800 for both sides.
    const int left = clamp(std::floor(a.x), view.width), top = clamp(std::floor(a.y), view.height);
    const int right = clamp(std::ceil(b.x), view.width), bottom = clamp(std::ceil(b.y), view.height);
    return std::to_string(left) + '\t' + std::to_string(top) + '\t' + std::to_string(right) + '\t' +
           std::to_string(bottom);
}

}  // namespace

void ReaderTree::refresh() {
    const book::ReaderView view = book::readerViewOf(eng::director().currentScene());
    if (view.scene != scene_) {
        scene_ = view.scene;
        ids_.clear();
        nextId_ = 0;
        // Forgotten with the scene, so the same words in the next scene are announced again.
        lastRead_.clear();
    }
    std::string body;
    std::vector<Item> items;
    std::map<std::string, int> seen;  // a field that shows twice is told apart by its count
    auto add = [&](const book::ReaderItem& item, bool button) {
        const std::string key = (button ? "b:" : "t:") + item.field + '#' + std::to_string(seen[item.field]++);
        // emplace leaves a known key's id alone: if a text took 0 and a button 1, the button stays
        // 1 after the text goes.
        auto [it, added] = ids_.emplace(key, nextId_);
        if (added) ++nextId_;
        items.push_back({it->second, button, item.field});
        body += std::to_string(it->second) + (button ? "\tbutton\t" : "\ttext\t") + boundsOf(item.rect) + '\t' +
                oneLine(item.name) + '\n';
    };
    for (const book::ReaderItem& line : view.lines) add(line, false);
    // Buttons count from zero again, or a text sharing a button's field would shift that button's
    // key as it comes and goes.
    seen.clear();
    for (const book::ReaderItem& b : view.buttons) add(b, true);
    const std::string head = oneLine(view.scene) + '\t' + oneLine(view.title);

    std::lock_guard<std::mutex> lock(mutex_);
    if (body != body_ || head != head_) {
        body_ = std::move(body);
        head_ = head;
        items_ = std::move(items);
        ++revision_;
    }
    // Each line once as it begins to be read; nothing is left to say when no line is read.
    if (view.reading != lastRead_ || view.reading.empty()) {
        lastRead_ = view.reading;
        announcement_ = oneLine(view.reading);
    }
}

std::string ReaderTree::tree() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read under the lock that refresh holds to raise it, so the number belongs to this body.
    return std::to_string(revision_.load()) + '\t' + head_ + '\n' + body_;
}

std::string ReaderTree::takeAnnouncement() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(announcement_, std::string());
}

std::string ReaderTree::buttonField(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Texts share the id sequence, so an id alone doesn't prove a button.
    for (const Item& item : items_)
        if (item.id == id && item.button) return item.field;
    return "";
}

ReaderTree& readerTree() {
    static ReaderTree instance;
    return instance;
}

}  // namespace jni
