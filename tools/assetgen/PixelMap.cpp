/*
 * Stamps letter art onto a canvas, taking each letter through the legend to a palette name and
 * then to a colour. Rows may differ in length, and a '.' leaves the pixel below it untouched.
 */
#include "PixelMap.h"

#include <stdexcept>

namespace pixelmap {

void paint(Image& canvas, const std::vector<std::string>& rows, const Legend& legend, const Palette& palette, int x,
           int y)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t col = 0; col < rows[r].size(); ++col) {
            const char letter = rows[r][col];
            if (letter == '.') continue;
            const auto it = legend.find(letter);
            if (it == legend.end()) throw std::runtime_error(std::string("pixel map letter without colour: ") + letter);
            canvas.set(x + int(col), y + int(r), palette[it->second]);
        }
}

} // namespace pixelmap
