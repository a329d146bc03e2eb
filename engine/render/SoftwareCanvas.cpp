/*
 * Draws textured quads into a pixel buffer it does not own. drawQuad rejects empty work, then
 * picks one of four instantiations of drawRows, so that tint, mask and rotation are settled before
 * the pixel loop where possible. QuadSampler supplies the target rows and columns and the texel
 * for each pixel, and drawRows fetches, blends and writes it. The colour mask stays in force from
 * one draw to the next until setColorMask changes it.
 */
#include "render/SoftwareCanvas.h"

#include "render/QuadSampler.h"

#include <cstring>

namespace eng {

namespace {

// x / 255 rounded to nearest, exact for 0..65535 + 127.
constexpr std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

} // namespace

SoftwareCanvas::SoftwareCanvas(std::uint8_t* pixels, int width, int height)
    : pixels_(pixels), width_(width), height_(height)
{
}

void SoftwareCanvas::setColorMask(bool r, bool g, bool b, bool a)
{
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
}

void SoftwareCanvas::clear(Color4B color)
{
    const std::uint8_t value[4] = {color.r, color.g, color.b, color.a};
    // Widened before multiplying, so a large canvas does not overflow int.
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c)
            pixels_[i * 4 + std::size_t(c)] = value[c];
    }
}

void SoftwareCanvas::drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                              std::uint8_t opacity, Color3B tint, bool flipX, bool flipY)
{
    if (opacity == 0 || width_ <= 0 || height_ <= 0) return;
    const QuadSampler sampler(source, quad, toWorld, flipX, flipY);
    if (!sampler.coversAnything()) return;

    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    // Settled once per quad: when the whole source rectangle lies in the picture, drawRows can
    // skip its bounds test for each texel.
    const bool sourceInside =
        source.minX() >= 0 && source.minY() >= 0 && source.maxX() <= float(texW) && source.maxY() <= float(texH);
    // One tinted, faded or masked channel rules out the fast path, because that path writes all
    // four bytes without consulting the mask.
    const bool straightCopy = tint == Color3B{} && opacity == 255 && mask_[0] && mask_[1] && mask_[2] && mask_[3];
    const bool axisAligned = sampler.isAxisAligned();
    if (straightCopy && sourceInside) {
        if (axisAligned)
            drawRows<true, true>(sampler, texture, opacity, tint, true);
        else
            drawRows<true, false>(sampler, texture, opacity, tint, true);
    } else {
        if (axisAligned)
            drawRows<false, true>(sampler, texture, opacity, tint, sourceInside);
        else
            drawRows<false, false>(sampler, texture, opacity, tint, sourceInside);
    }
}

// StraightCopy: white tint, full opacity, every channel written, so opaque
// texels are copied and only translucent ones blend. AxisAligned: the quad
// is not turned, so the texel row is found once per target row.
template <bool StraightCopy, bool AxisAligned>
void SoftwareCanvas::drawRows(const QuadSampler& sampler, const Texture& texture, std::uint8_t opacity, Color3B tint,
                              bool sourceInside)
{
    const std::uint8_t* texels = texture.getPixels().data();
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    const std::uint32_t tintOf[3] = {tint.r, tint.g, tint.b};
    const AffineTransform& inverse = sampler.inverse();
    const PixelRange rows = sampler.rows(height_);
    for (int y = rows.first; y <= rows.last; ++y) {
        const float cy = float(y) + 0.5f;
        // The share of the inverse mapping that depends on y is constant along a row, so it is
        // worked out once here for texelInRow.
        const float cRow = inverse.c * cy, dRow = inverse.d * cy;
        int rowTexel = 0;
        if (AxisAligned && !sampler.texelRowOf(y, rowTexel)) continue;
        // y counts up from the bottom but rows are stored from the top: with a height of 10, y = 0
        // lands in stored row 9.
        std::uint8_t* row = pixels_ + std::size_t(height_ - 1 - y) * std::size_t(width_) * 4;
        const PixelRange columns = sampler.columns(y, width_);
        for (int x = columns.first; x <= columns.last; ++x) {
            int tx = 0, ty = rowTexel;
            if constexpr (AxisAligned) {
                if (!sampler.texelColumnOf(x, tx)) continue;
            } else {
                if (!sampler.texelInRow(x, cRow, dRow, tx, ty)) continue;
            }
            // Must come before the address is formed, since a texel outside the picture would be
            // read from beyond the pixel array. The target pixel keeps its value.
            if (!sourceInside && (tx < 0 || ty < 0 || tx >= texW || ty >= texH)) continue;
            const std::uint8_t* src = texels + (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
            std::uint8_t* dst = row + std::size_t(x) * 4;
            if constexpr (StraightCopy) {
                if (src[3] == 0) continue;
                if (src[3] == 255) {
                    // Same result as blending with a = 255, where the old pixel's weight is 0.
                    std::memcpy(dst, src, 4);
                    continue;
                }
            }
            // Texel alpha 200 at opacity 128 gives 25600 / 255, rounded to 100.
            const std::uint32_t a = StraightCopy ? src[3] : div255(std::uint32_t(src[3]) * opacity);
            if (a == 0) continue;
            const std::uint32_t keep = 255 - a;
            for (int c = 0; c < 3; ++c) {
                if (!StraightCopy && !mask_[c]) continue;
                const std::uint32_t colour = StraightCopy ? src[c] : div255(std::uint32_t(src[c]) * tintOf[c]);
                // The weights a and keep add up to 255, so the sum is at most 65025, within
                // div255's range, and the result fits a byte. Colour 200 over 100 with a = 100
                // gives (20000 + 15500) / 255, rounded to 139.
                dst[c] = std::uint8_t(div255(colour * a + std::uint32_t(dst[c]) * keep));
            }
            // Cannot pass 255, because the second term is at most keep.
            if (StraightCopy || mask_[3]) dst[3] = std::uint8_t(a + div255(std::uint32_t(dst[3]) * keep));
        }
    }
}

} // namespace eng
