// The far sky of each area: a dark, low-contrast field of the area's own
// colours and cloud shapes (grey wisps by the Moon, rusty dust by Mars, a
// dust lane through the Asteroid Belt, bands by Jupiter, a ring arc by
// Saturn, cyan curtains by Uranus, wind streaks by Neptune, a swirl
// Beyond), dim stars at the area's own density and one distant detail.
// It is painted at half size and shown at twice its size: a backdrop is
// meant to look soft and far away.
#pragma once

#include "Image.h"
#include "Palette.h"

#include <string>

namespace areasky {

// Paints the sky of `world` (moon, mars, belt, jupiter, saturn, uranus,
// neptune, beyond) over the whole canvas. Throws for an unknown world.
void paint(Image& canvas, const std::string& world, const Palette& palette);

} // namespace areasky
