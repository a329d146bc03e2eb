// One finger. Locations are in world space: window pixels, y up.
// Convert to a layer's points with node->convertToNodeSpace(touch.getLocation()).
#pragma once

#include "core/Geometry.h"

namespace eng {

// The mouse is finger 0 on every platform; touch fingers count from 1.
constexpr int kMouseFinger = 0;

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    [[nodiscard]] Vec2 getLocation() const { return location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previousLocation; }
    [[nodiscard]] bool isMouse() const { return id == kMouseFinger; }
};

} // namespace eng
