// Small hand-drawn pictures written as rows of letters, one letter per
// pixel: '.' is clear and every other letter names a palette colour
// through a legend, e.g. {'k', "ink"}.
#pragma once

#include "Image.h"
#include "Palette.h"

#include <map>
#include <string>
#include <vector>

namespace pixelmap {

using Legend = std::map<char, std::string>;

// Paints the rows with their top-left corner at (x, y); throws
// std::runtime_error for a letter the legend does not name.
void paint(Image& canvas, const std::vector<std::string>& rows, const Legend& legend, const Palette& palette, int x,
           int y);

} // namespace pixelmap
