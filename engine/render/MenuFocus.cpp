/*
 * Keeps one button of a borrowed list highlighted and moves that highlight by arrow, pointer or
 * direct request. Changes of focus go through focus(), which unselects the old button before
 * selecting the new one. Arrow moves turn the buttons into world-space centres and leave the
 * choice to nearest(), which works on plain points.
 */
#include "render/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// The unit step of a direction, y up.
Vec2 stepOf(FocusDirection direction)
{
    switch (direction) {
    case FocusDirection::Left:
        return {-1, 0};
    case FocusDirection::Right:
        return {1, 0};
    case FocusDirection::Up:
        return {0, 1};
    case FocusDirection::Down:
        return {0, -1};
    }
    // For a value outside the enum the step is zero, so nothing lies ahead and nearest() finds no
    // button.
    return {};
}

Vec2 worldCentre(const MenuItem& item)
{
    const Rect box = item.rect();
    const Vec2 centre{box.midX(), box.midY()};
    return item.getParent() != nullptr ? item.getParent()->convertToWorldSpace(centre) : centre;
}

// Tests the picture's own box, not the larger touchRect, and needs every ancestor visible.
bool takesPointer(const MenuItem& item, Vec2 world)
{
    for (const Node* node = &item; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    if (!item.isEnabled()) return false;
    const Vec2 local = item.getParent() != nullptr ? item.getParent()->convertToNodeSpace(world) : world;
    return item.rect().containsPoint(local);
}

} // namespace

void MenuFocus::setItems(std::vector<MenuItem*> items, MenuItem* initial)
{
    std::erase(items, nullptr);
    // Cleared before focus() runs, so a button that stays focused across the change is not
    // rejected as unchanged and gets its highlight back. The old button must still be alive here,
    // since it is unselected below.
    MenuItem* const old = std::exchange(focused_, nullptr);
    items_ = std::move(items);
    if (old != nullptr) old->unselected();
    if (!focus(initial) && !items_.empty()) focus(items_.front());
}

void MenuFocus::clear() { setItems({}, nullptr); }

bool MenuFocus::focus(MenuItem* item)
{
    if (item == nullptr || item == focused_ || std::find(items_.begin(), items_.end(), item) == items_.end()) {
        return false;
    }
    if (focused_ != nullptr) focused_->unselected();
    focused_ = item;
    focused_->selected();
    return true;
}

bool MenuFocus::move(FocusDirection direction)
{
    const auto at = std::find(items_.begin(), items_.end(), focused_);
    // With nothing focused the search fails, because setItems removed null entries.
    if (at == items_.end()) return false;
    std::vector<Vec2> centres;
    centres.reserve(items_.size());
    for (const MenuItem* item : items_)
        centres.push_back(worldCentre(*item));
    const int next = nearest(centres, int(at - items_.begin()), direction);
    return next >= 0 && focus(items_[std::size_t(next)]);
}

bool MenuFocus::hover(Vec2 world)
{
    for (MenuItem* item : items_) {
        // The first button in list order under the pointer ends the search, and the result is
        // false if it already had the focus.
        if (takesPointer(*item, world)) return focus(item);
    }
    return false;
}

bool MenuFocus::activate()
{
    if (focused_ == nullptr) return false;
    focused_->activate();
    return true;
}

int MenuFocus::nearest(const std::vector<Vec2>& centres, int from, FocusDirection direction)
{
    if (from < 0 || from >= int(centres.size())) return -1;
    const Vec2 step = stepOf(direction);
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < int(centres.size()); ++i) {
        const Vec2 d = centres[std::size_t(i)] - centres[std::size_t(from)];
        // Dot product for the distance ahead, cross product below for the distance aside. Going
        // right from (0, 0), a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 4 *
        // 30 = 180, so the first wins.
        const float ahead = d.x * step.x + d.y * step.y;
        if (i == from || ahead <= kSameLine) continue;
        const float aside = std::fabs(d.x * step.y - d.y * step.x);
        const float score = ahead + kSidewaysWeight * aside;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

} // namespace eng
