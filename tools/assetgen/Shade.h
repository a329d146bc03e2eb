// Pixel-art shading: picking a colour from a ramp with ordered dithering,
// and lit spheres for planets, orbs and domes.
#pragma once

#include "Image.h"

#include <functional>
#include <vector>

namespace shade {

// t in 0..1 picks along the ramp (dark to light); the fraction between two
// entries is dithered by the pixel's place.
Rgba rampAt(const std::vector<Rgba>& ramp, float t, int x, int y);

// Extra brightness from a surface texture at (u, v), both -1..1 over the disc.
using SurfaceFn = std::function<float(float u, float v)>;

// A lit ellipse: light comes from (lx, ly) in picture directions (y down),
// with `ambient` the darkest share of the light.
void sphere(Image& img, float cx, float cy, float rx, float ry, const std::vector<Rgba>& ramp, float lx, float ly,
            float ambient = 0.15f, const SurfaceFn& surface = {});

// Dark ring on the rim and a light pixel rim facing the light: makes any
// filled shape read as a solid.
void bevel(Image& img, Rgba light, Rgba dark);

} // namespace shade
