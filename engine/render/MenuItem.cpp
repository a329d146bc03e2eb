#include "render/MenuItem.h"

#include <algorithm>

namespace eng {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

Rect MenuItem::touchRect() const
{
    const Rect box = rect();
    const float width = std::max(box.size.width, minimumTouchSize_.width);
    const float height = std::max(box.size.height, minimumTouchSize_.height);
    return {{box.midX() - width / 2, box.midY() - height / 2}, {width, height}};
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may drop the last owner of this item (a scene change), so
    // both the item and the callable stay alive until it returns.
    const RefPtr<MenuItem> keepAlive(this);
    const Callback callback = callback_;
    callback(this);
}

} // namespace eng
