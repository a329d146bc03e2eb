#include "render/MenuItem.h"

namespace eng {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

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
