// A layer of MenuItems that answers touches.
//
// A finger that goes down inside an enabled, visible item's touch area
// (MenuItem::touchRect) selects it; moving off unselects, moving back selects
// again; lifting inside activates it. Only that item takes part: sliding
// onto another item does not select it. Where touch areas overlap, the item
// whose picture is nearest the finger wins, within a menu and between menus
// (touchDistance); over a picture, the topmost.
// setEnabled(false) makes the menu stop taking touches. The menu sits at
// (0, 0) with anchor (0, 0); items are placed in its space. It takes touches
// before ordinary layers (priority kMenuTouchPriority) and swallows the ones
// it claims.
#pragma once

#include "core/Layer.h"
#include "render/MenuItem.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace eng {

class Menu : public Layer {
  public:
    static constexpr int kMenuTouchPriority = -128;
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);
    bool init(const std::vector<RefPtr<MenuItem>>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);
    // The enabled, visible item whose touch area holds a point in world
    // space, the one whose picture is nearest where several do; or null.
    [[nodiscard]] MenuItem* itemForTouch(Vec2 worldPoint) const;

    std::optional<float> touchDistance(const Touch& touch) const override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

  private:
    // This menu and every ancestor visible.
    [[nodiscard]] bool isShown() const;
    // The item itemForTouch gives and how far (world pixels) the point lies
    // from its picture.
    struct Nearest {
        MenuItem* item = nullptr;
        float distance = 0;
    };
    [[nodiscard]] Nearest nearestItem(Vec2 worldPoint) const;
    void dropSelection();

    RefPtr<MenuItem> selected_; // the item the tracked finger went down on
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace eng
