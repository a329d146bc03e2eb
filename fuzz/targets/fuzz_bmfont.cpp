// The BMFont text reader on any bytes, with a real 32 x 32 page picture: no
// fault, and every glyph it keeps lies inside its page.
#include "FuzzSupport.h"

#include "data/FileUtils.h"
#include "render/BMFont.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::FileUtils::instance().setSearchPaths({FUZZ_FIXTURES});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<eng::BMFont> font = eng::BMFont::parse(std::string(fuzz::asText(data, size)), "font.fnt");
    if (!font) return 0;
    fuzz::require(font->lineHeight() > 0);
    for (std::uint32_t c = 0; c < 256; ++c) {
        const eng::BMGlyph* glyph = font->glyph(c);
        if (glyph == nullptr) continue;
        fuzz::require(glyph->page != nullptr);
        const eng::Rect& r = glyph->rect;
        fuzz::require(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0);
        fuzz::require(r.origin.x + r.size.width <= float(glyph->page->getPixelsWide()));
        fuzz::require(r.origin.y + r.size.height <= float(glyph->page->getPixelsHigh()));
        (void)font->kerning(c, c + 1);
    }
    return 0;
}
