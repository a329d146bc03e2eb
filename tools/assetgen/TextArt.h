// Helpers that turn words into pixel text: multi-line masks from the pixel
// font, and fills with a colour or a ramp, shadows and outlines.
#pragma once

#include "Image.h"
#include "PaintContext.h"

#include <string>
#include <vector>

namespace textart {

// The lines of `utf8` (split at '\n'), each centred, `spacing` pixels
// between line tops; a white mask.
Image lines(const PixelFont& font, const std::string& utf8, int spacing);
// Paints colour c wherever the mask is opaque.
Image fill(const Image& mask, Rgba c);
// Fills each row with a ramp entry, top light to bottom dark.
Image fillRamp(const Image& mask, const std::vector<Rgba>& ramp);
// A copy of img on a canvas one pixel larger, with a shadow to the lower right.
Image withShadow(const Image& img, Rgba shadow);
// Places img centred on canvas; throws std::runtime_error when it does not fit.
void centre(Image& canvas, const Image& img, int dy = 0);

} // namespace textart
