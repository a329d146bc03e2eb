/*
 * Turns each row of the font table into a page picture and a text file that describes it. All
 * glyphs stand in one row on the page, and the same running x position places the pixels and fills
 * in the text, so the two cannot drift apart. The page and the text share the stem of the file
 * name.
 */
#include "BitmapFontWriter.h"

#include "PngFile.h"
#include "TableReader.h"

#include <fstream>
#include <stdexcept>

namespace {

// Glyphs of 5 x 7 with a one-pixel shadow to the lower right: cells of 6 x 8.
void writeFont(const std::string& fntName, Rgba top, Rgba bottom, Rgba shadow, const DigitGlyphs& glyphs,
               const std::string& outDir)
{
    // Cuts at the last dot; a name without one is kept whole.
    const std::string stem = fntName.substr(0, fntName.rfind('.'));
    const std::vector<char32_t> chars = glyphs.characters();
    // One empty column separates the cells, so ten glyphs need a page 70 pixels wide.
    const int cellW = 6, cellH = glyphs.height() + 1, pitch = cellW + 1;
    Image page(pitch * int(chars.size()), cellH);
    std::string text;
    text += "info face=\"Astro Digits\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
            "padding=0,0,0,0 spacing=1,0 outline=0\n";
    text += "common lineHeight=" + std::to_string(cellH) + " base=" + std::to_string(glyphs.height()) +
            " scaleW=" + std::to_string(page.width()) + " scaleH=" + std::to_string(page.height()) +
            " pages=1 packed=0\n";
    text += "page id=0 file=\"" + stem + ".png\"\n";
    // The extra one is the space, which has no pixels on the page and only moves the pen on.
    text += "chars count=" + std::to_string(chars.size() + 1) + "\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" +
            std::to_string(BitmapFontWriter::kAdvance) + " page=0 chnl=15\n";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto& rows = glyphs.rows(chars[i]);
        const int x0 = int(i) * pitch;
        // The whole shadow goes down before the face. In a single pass, the shadow of one pixel
        // could cover a face pixel already drawn to its lower left.
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x)
                if (rows[std::size_t(y)][std::size_t(x)] == '#') page.set(x0 + x + 1, y + 1, shadow);
        // With a height of 7 the split is at 7 / 2 + 1 = 4: rows 0 to 3 take the top colour and
        // rows 4 to 6 the bottom one.
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x)
                if (rows[std::size_t(y)][std::size_t(x)] == '#')
                    page.set(x0 + x, y, y < glyphs.height() / 2 + 1 ? top : bottom);
        text += "char id=" + std::to_string(std::uint32_t(chars[i])) + " x=" + std::to_string(x0) +
                " y=0 width=" + std::to_string(cellW) + " height=" + std::to_string(cellH) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(BitmapFontWriter::kAdvance) + " page=0 chnl=15\n";
    }
    PngFile::write(outDir + "/" + stem + ".png", page);
    std::ofstream out(outDir + "/" + fntName, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + fntName);
    out << text;
}

} // namespace

void BitmapFontWriter::writeAll(const std::string& tablePath, const DigitGlyphs& glyphs, const Palette& palette,
                                const std::string& outDir)
{
    for (const TableRow& row : TableReader::read(tablePath)) {
        // Rows are handled one by one, so fonts from the rows before a malformed one have already
        // been written when this throws.
        if (row.fields.size() != 4)
            throw std::runtime_error(row.where() + ": expected file, top, bottom and shadow colours");
        writeFont(row.fields[0], palette[row.fields[1]], palette[row.fields[2]], palette[row.fields[3]], glyphs,
                  outDir);
    }
}
