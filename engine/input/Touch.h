// One finger. Locations are in world space: window pixels, y up.
// Convert to a layer's points with node->convertToNodeSpace(touch.getLocation()).
#pragma once

#include "core/Geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    [[nodiscard]] Vec2 getLocation() const { return location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previousLocation; }
};

} // namespace eng
