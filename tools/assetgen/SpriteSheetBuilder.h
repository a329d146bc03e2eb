// Paints every picture of the picture table in one language, packs them
// into one sheet picture with 1 px of clear padding between frames, and
// writes sprites_<lang>.png with its frame list sprites_<lang>.plist.
#pragma once

#include "DigitGlyphs.h"
#include "Image.h"
#include "PainterRegistry.h"
#include "Palette.h"
#include "PictureCatalogue.h"
#include "PixelFont.h"
#include "TextCatalogue.h"

#include <string>
#include <utility>
#include <vector>

struct PaintedPicture {
    std::string name;
    Image image;
};

class SpriteSheetBuilder {
  public:
    static constexpr int kMaxSheetSize = 2048;

    SpriteSheetBuilder(const PictureCatalogue& pictures, const PainterRegistry& painters, const Palette& palette,
                       const PixelFont& font, const DigitGlyphs& digits)
        : pictures_(pictures), painters_(painters), palette_(palette), font_(font), digits_(digits)
    {
    }

    // Every picture of the table, painted in table order. Throws
    // std::runtime_error when a painter fails or paints nothing.
    [[nodiscard]] std::vector<PaintedPicture> paintAll(const std::string& language, const TextCatalogue& text) const;
    // Packs and writes the sheet; throws when the frames do not fit.
    static void writeSheet(const std::vector<PaintedPicture>& pictures, const std::string& language,
                           const std::string& outDir);

  private:
    const PictureCatalogue& pictures_;
    const PainterRegistry& painters_;
    const Palette& palette_;
    const PixelFont& font_;
    const DigitGlyphs& digits_;
};
