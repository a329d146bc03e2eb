/*
 * Arranges labelled pictures on one sheet in two passes. The first walks them in order, wraps them
 * into rows and records each cell; the second paints checker, picture and label. The sheet cannot
 * be created between them any sooner, as its height comes from the last row. Cells hold pointers
 * into the caller's vector.
 */
#include "ContactSheet.h"

#include "PngFile.h"

#include <algorithm>

void ContactSheet::write(const std::vector<PaintedPicture>& pictures, const PixelFont& font, const std::string& path)
{
    constexpr int kWidth = 1600, kGap = 6, kLabel = 10;
    const Rgba background{24, 26, 34, 255}, cellA{40, 44, 58, 255}, cellB{48, 52, 68, 255}, ink{220, 224, 232, 255};
    struct Cell {
        int x, y, w, h;
        const PaintedPicture* picture;
        Image label;
    };
    std::vector<Cell> cells;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const PaintedPicture& p : pictures) {
        Image label = font.renderLine(PixelFont::decodeUtf8(p.name));
        const int w = std::max(p.image.width(), label.width()) + 2, h = p.image.height() + kLabel + 2;
        // A cell wraps when it and its right gap would pass the sheet's edge: from x 1500, a width
        // of 94 still fits and 95 does not.
        if (x + w + kGap > kWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cells.push_back({x, y, w, h, &p, std::move(label)});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    Image sheet(kWidth, y + rowHeight + kGap, background);
    for (const Cell& c : cells) {
        // A checker shows which pixels are clear.
        for (int yy = 0; yy < c.picture->image.height() + 2; ++yy)
            for (int xx = 0; xx < c.w; ++xx)
                sheet.set(c.x + xx, c.y + yy, ((xx / 4 + yy / 4) % 2) ? cellA : cellB);
        sheet.blit(c.picture->image, c.x + 1, c.y + 1);
        for (int yy = 0; yy < c.label.height(); ++yy)
            for (int xx = 0; xx < c.label.width(); ++xx)
                if (c.label.opaque(xx, yy)) sheet.set(c.x + 1 + xx, c.y + c.picture->image.height() + 3 + yy, ink);
    }
    PngFile::write(path, sheet);
}
