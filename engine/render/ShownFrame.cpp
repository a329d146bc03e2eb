/*
 * Keeps a full copy of the last frame shown and compares new frames with it.
 */
#include "render/ShownFrame.h"

namespace eng {

bool ShownFrame::isRepeat(const std::vector<std::uint8_t>& pixels, const FrameLayout& layout, int outputWidth,
                          int outputHeight) const
{
    // The cheap checks come first, so pixels are compared only when the layout and output size
    // already match.
    return known_ && layout == layout_ && outputWidth == outputWidth_ && outputHeight == outputHeight_ &&
           pixels == pixels_;
}

void ShownFrame::remember(const std::vector<std::uint8_t>& pixels, const FrameLayout& layout, int outputWidth,
                          int outputHeight)
{
    pixels_.assign(pixels.begin(), pixels.end());
    layout_ = layout;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    known_ = true;
}

} // namespace eng
