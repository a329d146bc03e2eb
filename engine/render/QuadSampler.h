// The coverage rule shared by every drawing path of the engine (the screen,
// off-screen frames and render targets). A CPU hit test that must agree with
// them pixel for pixel should use this class, or repeat its arithmetic
// exactly:
//
//   pixel (x, y) of a target, counted from the bottom-left, has its centre at
//   (x + 0.5f, y + 0.5f). toTarget.inverted().apply(centre) gives the point p
//   in node space. The pixel is covered when 0 <= p.x < quad.width and
//   0 <= p.y < quad.height, and then shows the nearest texel: column
//   int(p.x * source.width / quad.width), row counted from the source's
//   bottom edge int(p.y * source.height / quad.height), mirrored by the flips.
//
// All arithmetic is in float, in that order, so results are reproducible.
#pragma once

#include "core/Geometry.h"

#include <algorithm>

namespace eng {

// Inclusive pixel ranges; empty when last < first.
struct PixelRange {
    int first = 0;
    int last = -1;
    [[nodiscard]] bool empty() const { return last < first; }
};

class QuadSampler {
  public:
    QuadSampler(const Rect& source, Size quad, const AffineTransform& toTarget, bool flipX, bool flipY);

    // False for an empty source or quad, or a transform that collapses it.
    [[nodiscard]] bool coversAnything() const { return valid_; }
    // Picture pixel (from the top-left) shown at target pixel (x, y); false
    // when that pixel is not covered.
    bool texelAt(int x, int y, int& texelX, int& texelY) const
    {
        const float cy = float(y) + 0.5f;
        return texelInRow(x, inverse_.c * cy, inverse_.d * cy, texelX, texelY);
    }
    // texelAt for a row whose products c * cy and d * cy of the inverse (cy
    // the row's centre) are already known: the same arithmetic, for loops.
    bool texelInRow(int x, float cRow, float dRow, int& texelX, int& texelY) const
    {
        const float cx = float(x) + 0.5f;
        const float u = inverse_.a * cx + cRow + inverse_.tx;
        const float v = inverse_.b * cx + dRow + inverse_.ty;
        if (!(u >= 0 && u < quadW_ && v >= 0 && v < quadH_)) return false;
        const int column = std::min(int(u * scaleU_), sourceW_ - 1);
        const int rowFromBottom = std::min(int(v * scaleV_), sourceH_ - 1);
        texelX = sourceX_ + (flipX_ ? sourceW_ - 1 - column : column);
        texelY = sourceY_ + (flipY_ ? rowFromBottom : sourceH_ - 1 - rowFromBottom);
        return true;
    }
    // For quads that are not turned (b = c = 0 in the inverse): v and so the
    // texel row are the same along a target row, and with them hoisted the
    // arithmetic per pixel is the one of texelInRow.
    [[nodiscard]] bool isAxisAligned() const { return inverse_.b == 0 && inverse_.c == 0; }
    // The texel row shown along target row y of an axis-aligned quad; false
    // when the row is not covered.
    bool texelRowOf(int y, int& texelY) const
    {
        const float v = inverse_.d * (float(y) + 0.5f) + inverse_.ty;
        if (!(v >= 0 && v < quadH_)) return false;
        const int rowFromBottom = std::min(int(v * scaleV_), sourceH_ - 1);
        texelY = sourceY_ + (flipY_ ? rowFromBottom : sourceH_ - 1 - rowFromBottom);
        return true;
    }
    // The texel column shown at target column x of an axis-aligned quad.
    bool texelColumnOf(int x, int& texelX) const
    {
        const float u = inverse_.a * (float(x) + 0.5f) + inverse_.tx;
        if (!(u >= 0 && u < quadW_)) return false;
        const int column = std::min(int(u * scaleU_), sourceW_ - 1);
        texelX = sourceX_ + (flipX_ ? sourceW_ - 1 - column : column);
        return true;
    }
    [[nodiscard]] const AffineTransform& inverse() const { return inverse_; }
    // Rows that may hold covered pixels, within 0..height-1.
    [[nodiscard]] PixelRange rows(int height) const;
    // Columns of row y that may hold covered pixels, within 0..width-1. A
    // slightly wide range: texelAt still decides each pixel.
    [[nodiscard]] PixelRange columns(int y, int width) const;

  private:
    AffineTransform inverse_;
    Rect box_;
    float quadW_ = 0, quadH_ = 0;
    float scaleU_ = 1, scaleV_ = 1;
    int sourceX_ = 0, sourceY_ = 0, sourceW_ = 0, sourceH_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool valid_ = false;
};

} // namespace eng
