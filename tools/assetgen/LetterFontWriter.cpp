/*
 * Writes two bitmap fonts that differ only in their colours, each as a text description plus one
 * page picture. For each font the glyphs are rendered first, since their summed widths fix the
 * size of the page. A second pass then copies them onto the page from left to right while adding
 * the matching lines of text. Both passes go through the same character list in the same order,
 * which keeps picture and description in step.
 */
#include "LetterFontWriter.h"

#include "PngFile.h"
#include "TextArt.h"

#include <fstream>
#include <stdexcept>

namespace {

struct LetterFont {
    const char* file;
    const char* colour;
    const char* shadow;
};

constexpr LetterFont kFonts[] = {
    {"whiteletters.fnt", "white", "ink"},
    {"greyletters.fnt", "grey2", "ink"},
};

// Everything a name, a date, a score or a clear time can hold, and a few
// signs besides.
std::u32string characters()
{
    std::u32string chars;
    // The space is left out here because it has no ink; it gets an entry of its own below.
    for (char32_t c = U'!'; c <= U'~'; ++c)
        chars += c;
    return chars;
}

void writeFont(const LetterFont& entry, const PixelFont& font, const Palette& palette, const std::string& outDir)
{
    const std::string fntName = entry.file;
    // The part before the last dot, "whiteletters" for "whiteletters.fnt", names the picture both
    // on disk and in the page line, so the two agree.
    const std::string stem = fntName.substr(0, fntName.rfind('.'));
    const std::u32string chars = characters();
    const int cellH = font.lineHeight() + 1;
    std::vector<Image> glyphs;
    int pageW = 0;
    for (const char32_t c : chars) {
        const Image mask = font.renderLine(std::u32string(1, c));
        glyphs.push_back(textart::withShadow(textart::fill(mask, palette[entry.colour]), palette[entry.shadow]));
        // One clear column follows each glyph. Glyphs 7 and 5 wide start at x 0 and 8 on a page 14
        // wide, and x0 below must step by the same amount.
        pageW += glyphs.back().width() + 1;
    }
    Image page(pageW, cellH);
    // Falls back to 4 pixels when the font gives the space no width, so words stay apart.
    const int spaceAdvance = font.measure(U" ") > 0 ? font.measure(U" ") : 4;
    std::string text;
    text += "info face=\"Astro Letters\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
            "padding=0,0,0,0 spacing=1,0 outline=0\n";
    text += "common lineHeight=" + std::to_string(cellH) + " base=" + std::to_string(font.lineHeight()) +
            " scaleW=" + std::to_string(page.width()) + " scaleH=" + std::to_string(page.height()) +
            " pages=1 packed=0\n";
    text += "page id=0 file=\"" + stem + ".png\"\n";
    // One more than the glyphs, for the space: 94 characters from '!' to '~' give 95.
    text += "chars count=" + std::to_string(chars.size() + 1) + "\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + std::to_string(spaceAdvance) +
            " page=0 chnl=15\n";
    int x0 = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Image& glyph = glyphs[i];
        page.blit(glyph, x0, 0);
        // The shadow column does not advance: letters touch only by their shadows.
        const int advance = font.measure(std::u32string(1, chars[i]));
        text += "char id=" + std::to_string(std::uint32_t(chars[i])) + " x=" + std::to_string(x0) +
                " y=0 width=" + std::to_string(glyph.width()) + " height=" + std::to_string(glyph.height()) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + " page=0 chnl=15\n";
        x0 += glyph.width() + 1;
    }
    PngFile::write(outDir + "/" + stem + ".png", page);
    std::ofstream out(outDir + "/" + fntName, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + fntName);
    out << text;
}

} // namespace

void LetterFontWriter::writeAll(const PixelFont& font, const Palette& palette, const std::string& outDir)
{
    for (const LetterFont& entry : kFonts)
        writeFont(entry, font, palette, outDir);
}
