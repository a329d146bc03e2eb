/*
 * Cycles through a list of items, keeping them all in items_ while one is attached for display.
 * Both init and activate switch through setSelectedIndex, which detaches the old item, attaches
 * the new one and carries the pressed state over. Enabled state and opacity go to the whole list,
 * so an item attached later already matches.
 */
#include "render/MenuItem.h"

#include <algorithm>

namespace eng {

RefPtr<MenuItemToggle> MenuItemToggle::create(std::vector<RefPtr<MenuItem>> items, Callback cb)
{
    return createWithInit<MenuItemToggle>(std::move(items), std::move(cb));
}

bool MenuItemToggle::init(std::vector<RefPtr<MenuItem>> items, Callback cb)
{
    // Later code dereferences entries unchecked and divides by the count, so nulls and an empty
    // list are refused here.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    if (items.empty() || !Node::init()) return false;
    items_ = std::move(items);
    callback_ = std::move(cb);
    index_ = unsigned(items_.size()); // nothing shown yet, so the first index always takes
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::activate()
{
    if (!enabled_) return;
    // Wraps around: with three items, index 2 goes to 0. The switch precedes the callback, which
    // therefore sees the new index.
    setSelectedIndex(unsigned((index_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool e)
{
    MenuItem::setEnabled(e);
    for (const RefPtr<MenuItem>& item : items_)
        item->setEnabled(e);
}

void MenuItemToggle::setOpacity(std::uint8_t o)
{
    Node::setOpacity(o);
    for (const RefPtr<MenuItem>& item : items_)
        item->setOpacity(o);
}

// Only the shown sub-item is a child; it fills the toggle, which takes its size. An index out of range is ignored.
void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= items_.size() || index == index_) return;
    if (MenuItem* old = selectedItem()) {
        old->unselected();
        removeChild(old, false);
    }
    index_ = index;
    MenuItem* item = items_[index_].get();
    const Size size = item->getContentSize();
    setContentSize(size);
    const Vec2 anchor = item->getAnchorPoint();
    // Puts the item's bottom-left at the toggle's origin: size 40 x 20 with anchor (0.5, 0.5)
    // gives position (20, 10).
    item->setPosition(size.width * anchor.x, size.height * anchor.y);
    addChild(item);
    if (selected_) item->selected();
}

MenuItem* MenuItemToggle::selectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

} // namespace eng
