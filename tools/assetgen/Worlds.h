// The worlds of the game as lit discs, shared by the level pictures, the
// story panels and the ending cards: moon, mars, jupiter, saturn, uranus,
// neptune, beyond and earth.
#pragma once

#include "Image.h"
#include "Palette.h"

#include <string>

namespace worlds {

// Paints world `kind` as a disc of radius r centred at (cx, cy); Saturn's
// and Uranus's rings reach beyond the disc. Throws for an unknown kind.
void paint(Image& canvas, const std::string& kind, float cx, float cy, float r, const Palette& palette);

// A field of stars over the whole canvas: count per 1000 pixels, and the
// brightest colour used. Pixels already painted are left alone.
void stars(Image& canvas, const Palette& palette, unsigned seed, float density, bool bright);

} // namespace worlds
