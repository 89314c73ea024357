/*
 * Turns touches into button presses. A Menu claims a touch that begins on one of its items, keeps
 * the pair in armed_ and armedTouch_, highlights the item while the finger is over it and
 * activates it only if the touch ends there. itemAt tries the menu's own drawn items first, then
 * touch areas shared with the other menus of the tree. An image item shows its state by toggling
 * two sprites, a toggle by exchanging its only child.
 */
#include "engine/menu.h"

#include <vector>

#include "engine/director.h"
#include "engine/touch_area.h"

namespace eng {

MenuItem::MenuItem() { anchor_ = {0.5f, 0.5f}; }

void MenuItem::activate() {
    if (callback_) {
        // The callback may drop the last other reference to this item or replace callback_, so
        // both the item and the function are held until the call returns.
        Ref<MenuItem> keep(this);
        auto cb = callback_;
        cb(this);
    }
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected, MenuCallback cb) {
    auto item = make<MenuItemImage>();
    auto n = Sprite::create(normal);
    auto s = Sprite::create(selected);
    // Both pictures start from the same corner, so swapping them does not shift the button. The
    // item's size comes from the normal one alone.
    n->setAnchorPoint({0, 0});
    s->setAnchorPoint({0, 0});
    s->setVisible(false);
    item->normal_ = n.get();
    item->selected_image_ = s.get();
    item->addChild(n.get());
    item->addChild(s.get());
    item->setContentSize(n->contentSize());
    item->callback_ = std::move(cb);
    return item;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    normal_->setVisible(false);
    selected_image_->setVisible(true);
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    selected_image_->setVisible(false);
}

void MenuItemImage::describe(Json& out) const {
    MenuItem::describe(out);
    out.set("file", normal_->file());
}

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> items, MenuCallback cb) {
    auto t = make<MenuItemToggle>();
    t->items_ = std::move(items);
    t->callback_ = std::move(cb);
    t->setSelectedIndex(0);
    return t;
}

void MenuItemToggle::setSelectedIndex(int i) {
    if (items_.empty()) return;
    // An index out of range falls back to the first item.
    if (i < 0 || i >= int(items_.size())) i = 0;
    index_ = i;
    // Only the chosen item is a child; the others stay alive through items_.
    removeAllChildren();
    MenuItem* item = items_[size_t(i)].get();
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    item->unselected();
    addChild(item);
    // Menu tests touches against the toggle's own box, so that box must follow the item shown.
    setContentSize(item->contentSize());
}

MenuItem* MenuItemToggle::selectedItem() const { return items_.empty() ? nullptr : items_[size_t(index_)].get(); }

void MenuItemToggle::activate() {
    // The index moves before the callback runs, so the callback sees the new state. With two
    // items, index 1 goes to (1 + 1) % 2 = 0; the max avoids a modulo by zero for an empty toggle.
    setSelectedIndex((index_ + 1) % int(std::max<size_t>(1, items_.size())));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* i = selectedItem()) i->unselected();
}

void MenuItemToggle::describe(Json& out) const {
    MenuItem::describe(out);
    out.set("state", index_);
    if (auto* img = dynamic_cast<MenuItemImage*>(selectedItem())) out.set("file", img->normalImage()->file());
}

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items) {
    auto m = make<Menu>();
    for (auto& i : items) m->addItem(i.get());
    return m;
}

Menu::Menu() {
    anchor_ = {0, 0};
    // Setting the flag is enough here, as onEnter does the registering.
    touchEnabled_ = true;
}

void Menu::addItem(MenuItem* item, int z) { addChild(item, z); }

void Menu::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addTargetedDelegate(this, kMenuTouchPriority, true);
}

// Hiding a parent leaves its descendants' own flags set, so the whole chain up to the root is
// asked.
static bool visibleChain(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

namespace {

// The item's drawing on the screen, in design points.
Rect screenBox(const MenuItem* item) {
    // A turned item gets its enclosing upright box: 100 by 50 rotated by 90 degrees becomes 50 by
    // 100.
    const Affine toWorld = item->nodeToWorldTransform();
    const Size s = item->contentSize();
    const Vec2 corners[] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}), toWorld.apply({0, s.height}),
                            toWorld.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every item a touch can reach in the tree, topmost menu's topmost item first.
void collectItems(const Node* node, std::vector<const MenuItem*>& items) {
    if (!node->isVisible()) return;
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Node* child = it->get();
        if (auto* menu = dynamic_cast<const Menu*>(child)) {
            // A hidden or stopped menu takes no touches, so its items must not win space from live
            // ones.
            if (!menu->isVisible() || !menu->isRunning()) continue;
            for (auto item = menu->children().rbegin(); item != menu->children().rend(); ++item)
                if (auto* i = dynamic_cast<const MenuItem*>(item->get()); i && i->isVisible()) items.push_back(i);
        } else {
            collectItems(child, items);
        }
    }
}

const Node* rootOf(const Node* n) {
    while (n->parent()) n = n->parent();
    return n;
}

}  // namespace

MenuItem* Menu::itemAt(Vec2 world) const {
    // Topmost first: children are in drawing order.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible()) continue;
        // Testing in the item's own space keeps the hit exact for rotated and scaled items.
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).contains(local)) return item;
    }
    // Beside every drawn item, a small screen's touch areas: shared out with the items of every
    // menu of the scene, so a finger between two buttons reaches the nearer one.
    const Vec2 minimum = Director::instance().minTouchSize();
    if (minimum.x <= 0 && minimum.y <= 0) return nullptr;
    std::vector<const MenuItem*> items;
    collectItems(rootOf(this), items);
    std::vector<Rect> boxes;
    boxes.reserve(items.size());
    for (const MenuItem* item : items) boxes.push_back(screenBox(item));
    const int reached = targetAt(boxes, world, minimum);
    // When another menu's item is nearer this menu declines, and that menu finds the item through
    // the same shared list.
    if (reached < 0 || items[size_t(reached)]->parent() != this) return nullptr;
    return const_cast<MenuItem*>(items[size_t(reached)]);
}

bool Menu::onTouchBegan(Touch* t) {
    // One press at a time: while an item is armed, a second finger is refused.
    if (armed_ || !running_ || !visibleChain(this)) return false;
    MenuItem* item = itemAt(t->location);
    if (!item) return false;
    armed_ = item;
    armedTouch_ = t->id;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (t->id != armedTouch_ || !armed_) return;
    // Sliding off removes the highlight but keeps the item armed, so sliding back brings it up
    // again.
    bool on = itemAt(t->location) == armed_.get();
    if (on && !armed_->isSelected()) armed_->selected();
    if (!on && armed_->isSelected()) armed_->unselected();
}

void Menu::onTouchEnded(Touch* t) {
    if (t->id != armedTouch_) return;
    // The press is cleared before activate, whose callback may remove this menu or change its
    // items. The local reference keeps the item alive, and no member is used after the callback.
    Ref<MenuItem> item = std::move(armed_);
    armedTouch_ = -1;
    if (!item) return;
    item->unselected();
    if (itemAt(t->location) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* t) {
    if (t->id != armedTouch_) return;
    if (armed_) armed_->unselected();
    armed_ = nullptr;
    armedTouch_ = -1;
}

void Menu::onExit() {
    // Leaving in the middle of a touch drops the press; otherwise the item would come back
    // highlighted and armed_ would refuse new touches.
    if (armed_) armed_->unselected();
    armed_ = nullptr;
    armedTouch_ = -1;
    Layer::onExit();
}

}  // namespace eng
