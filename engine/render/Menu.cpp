/*
 * Turns touches on a menu's items into presses. Finding an item is one search, nearestItem, which
 * begin, move, end and the distance query share, so they agree on which item a point belongs to. A
 * claimed touch is remembered in selected_ and tracking_ until it ends, is cancelled or the menu
 * exits, and dropSelection resets both.
 */
#include "render/Menu.h"

#include "input/Touch.h"

#include <algorithm>

namespace eng {

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items)
{
    std::vector<RefPtr<MenuItem>> list;
    for (MenuItem* item : items)
        list.emplace_back(item);
    return createWithArray(list);
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) { return createWithInit<Menu>(items); }

bool Menu::init(const std::vector<RefPtr<MenuItem>>& items)
{
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    for (const RefPtr<MenuItem>& item : items) {
        // Null entries are skipped here, so create may pass them on, and a menu may end up with no
        // items.
        if (item) addChild(item.get());
    }
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Items are stacked around the menu's origin: centred on x = 0, the first at
// the top for vertical alignment, the first on the left for horizontal.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    // Starting one padding short leaves gaps only between items. Two items 40 high with padding 10
    // give -10 + 50 + 50 = 90, so top starts at 45 and the centres land at 25 and -25. Hidden
    // children take up room too.
    float height = -padding;
    for (const RefPtr<Node>& child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float top = height / 2;
    for (const RefPtr<Node>& child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    for (const RefPtr<Node>& child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float left = -width / 2;
    for (const RefPtr<Node>& child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

Menu::Nearest Menu::nearestItem(Vec2 worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    Nearest nearest;
    // Last drawn is on top, so it answers first among equals.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item == nullptr || !item->isVisible() || !item->isEnabled() || !item->touchRect().containsPoint(local))
            continue;
        const Rect box = item->rect();
        // The point of the picture nearest the finger: the finger itself when over the picture,
        // else a point on its edge. Measuring in world space keeps distances comparable between
        // menus of different scale.
        const Vec2 closest{std::clamp(local.x, box.minX(), box.maxX()), std::clamp(local.y, box.minY(), box.maxY())};
        const float distance = convertToWorldSpace(closest).distance(worldPoint);
        if (nearest.item == nullptr || distance < nearest.distance) nearest = {item, distance};
    }
    return nearest;
}

MenuItem* Menu::itemForTouch(Vec2 worldPoint) const { return nearestItem(worldPoint).item; }

std::optional<float> Menu::touchDistance(const Touch& touch) const
{
    // The same conditions as in onTouchBegan, so a distance is offered only for a touch this menu
    // would claim; a second finger gets none while one is tracked.
    if (tracking_ || !enabled_ || !isShown()) return std::nullopt;
    const Nearest nearest = nearestItem(touch.getLocation());
    if (nearest.item == nullptr) return std::nullopt;
    return nearest.distance;
}

bool Menu::onTouchBegan(Touch& touch)
{
    if (tracking_ || !enabled_ || !isShown()) return false;
    MenuItem* item = itemForTouch(touch.getLocation());
    if (item == nullptr) return false;
    // The reference keeps the item alive while the finger is down, even if it is removed from the
    // menu.
    selected_ = RefPtr(item);
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch)
{
    if (!tracking_ || !selected_) return;
    // Disabling the menu during a touch counts as leaving the item, so the next move takes the
    // highlight off.
    const bool inside = enabled_ && itemForTouch(touch.getLocation()) == selected_.get();
    if (inside == selected_->isSelected()) return;
    if (inside)
        selected_->selected();
    else
        selected_->unselected();
}

void Menu::onTouchEnded(Touch& touch)
{
    if (!tracking_) return;
    // Copied first because dropSelection clears selected_. The menu is idle again before the
    // callback runs.
    const RefPtr<MenuItem> item = selected_;
    dropSelection();
    // Activation needs the finger to leave inside the item it went down on,
    // with the menu and the item still taking touches.
    if (item && enabled_ && itemForTouch(touch.getLocation()) == item.get()) {
        // The callback may release the last other reference to this menu.
        const RefPtr<Menu> keepAlive(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch& touch)
{
    (void)touch;
    dropSelection();
}

void Menu::onExit()
{
    // A touch still tracked on exit would leave tracking_ set, and onTouchBegan would then refuse
    // new touches.
    dropSelection();
    Layer::onExit();
}

bool Menu::isShown() const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Menu::dropSelection()
{
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    tracking_ = false;
}

} // namespace eng
