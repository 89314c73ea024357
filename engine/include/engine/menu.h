// Button menus: image buttons and two-state toggles calling one callback of the scene.
// A touch that begins on a visible item is taken by the menu ahead of every scene delegate;
// the callback runs when that touch ends on the same item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace eng {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

class MenuItem : public Node {
public:
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // The touch ended on the item.
    virtual void activate();
    const char* kind() const override { return "MenuItem"; }

protected:
    MenuItem();
    MenuCallback callback_;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
public:
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selectedImage, MenuCallback cb = {});
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selected_image_; }
    void selected() override;
    void unselected() override;
    const char* kind() const override { return "MenuItemImage"; }
    void describe(Json& out) const override;

private:
    Sprite* normal_ = nullptr;
    Sprite* selected_image_ = nullptr;
};

class MenuItemToggle : public MenuItem {
public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> items, MenuCallback cb = {});
    int selectedIndex() const { return index_; }
    void setSelectedIndex(int i);
    MenuItem* selectedItem() const;
    // A toggle switches to its next state first, then calls the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    const char* kind() const override { return "MenuItemToggle"; }
    void describe(Json& out) const override;

private:
    std::vector<Ref<MenuItem>> items_;
    int index_ = 0;
};

class Menu : public Layer {
public:
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items = {});
    Menu();
    void addItem(MenuItem* item, int z = 0);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    void onExit() override;
    const char* kind() const override { return "Menu"; }

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    Ref<MenuItem> armed_;
    int armedTouch_ = -1;
};

}  // namespace eng
