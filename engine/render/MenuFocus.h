// Keyboard and gamepad focus over the buttons of one menu screen, in space.
//
// The screen names the buttons it shows and the one to focus first (the safe
// choice, such as Cancel on a confirmation). The focused button is always
// highlighted (MenuItem::selected); an arrow moves the focus to the nearest
// button in that direction, judged from the buttons' centres in world space:
// a button counts as lying that way when it is more than kSameLine points
// ahead, and among those the one with the least distance ahead plus
// kSidewaysWeight times the distance aside wins (ties go to the earlier
// button). So Right on a row goes along the row before it climbs to the row
// above. With nothing that way the focus stays. The mouse hovering over a
// button focuses it too. Buttons are borrowed: the screen sets them again
// whenever what it shows changes.
#pragma once

#include "core/Geometry.h"
#include "render/MenuItem.h"

#include <vector>

namespace eng {

enum class FocusDirection { Left, Right, Up, Down };

class MenuFocus {
  public:
    static constexpr float kSameLine = 1.0f;
    static constexpr float kSidewaysWeight = 4.0f;

    // Replaces the buttons and focuses `initial` (the first when it is not
    // one of them; nothing when there are none).
    void setItems(std::vector<MenuItem*> items, MenuItem* initial);
    // Unhighlights the focused button and forgets every button.
    void clear();
    [[nodiscard]] MenuItem* focused() const { return focused_; }
    [[nodiscard]] const std::vector<MenuItem*>& items() const { return items_; }
    // Focuses one of the buttons (others are ignored); returns whether the
    // focus changed.
    bool focus(MenuItem* item);
    bool move(FocusDirection direction);
    // Focuses the visible, enabled button under a world point, if any.
    bool hover(Vec2 world);
    // Presses the focused button; false when nothing is focused.
    bool activate();

    // Index of the nearest centre from centres[from] in that direction, or
    // -1 when there is none.
    static int nearest(const std::vector<Vec2>& centres, int from, FocusDirection direction);

  private:
    std::vector<MenuItem*> items_;
    MenuItem* focused_ = nullptr;
};

} // namespace eng
