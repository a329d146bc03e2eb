#include "PixelFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Glyphs drawn by hand over the font's own at 8 pixels: there "N" and "M"
// lose their diagonals and read as a gate ("П"), the comma is a dot, "g"
// and "y" sit on the line like a small "9", "w" reads as "N" and "m" is a
// blob three points wide. The lowercase here reaches below the line into
// the bottom row (g, j, p, q, y), and "m" and "w" take five points.
// Rows run from the top of the line; the baseline is row 6; '#' is ink.
struct GlyphPatch {
    int advance;
    std::vector<const char*> rows;
};

const std::map<char32_t, GlyphPatch>& patches()
{
    static const std::map<char32_t, GlyphPatch> kPatches = {
        {U'N', {5, {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#", "...."}}},
        {U'M', {6, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", "....."}}},
        {U',', {3, {"..", "..", "..", "..", "..", ".#", ".#", "#."}}},
        {U'g', {4, {"...", "...", ".##", "#.#", "#.#", ".##", "..#", "##."}}},
        {U'j', {4, {"..#", "...", "..#", "..#", "..#", "..#", "..#", "##."}}},
        {U'p', {4, {"...", "...", "##.", "#.#", "#.#", "##.", "#..", "#.."}}},
        {U'q', {4, {"...", "...", ".##", "#.#", "#.#", ".##", "..#", "..#"}}},
        {U'y', {4, {"...", "...", "#.#", "#.#", "#.#", ".##", "..#", "##."}}},
        {U'm', {6, {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."}}},
        {U'w', {6, {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", "....."}}},
    };
    return kPatches;
}

} // namespace

PixelFont::PixelFont(const std::string& path, int pixelSize) : pixelSize_(pixelSize)
{
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        // The destructor does not run when the constructor throws, so the library is released
        // here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + path);
    }
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    // FreeType metrics count in 1/64 pixel, so 448 >> 6 is 7 pixels.
    ascender_ = int(face_->size->metrics.ascender >> 6);
}

PixelFont::~PixelFont()
{
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

int PixelFont::measure(std::u32string_view text) const
{
    int width = 0;
    for (const char32_t c : text) {
        const auto patch = pixelSize_ == 8 ? patches().find(c) : patches().end();
        if (patch != patches().end()) {
            width += patch->second.advance;
            continue;
        }
        if (FT_Load_Char(face_, FT_ULong(c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) continue;
        width += int(face_->glyph->advance.x >> 6);
    }
    return width;
}

Image PixelFont::renderLine(std::u32string_view text) const
{
    Image out(measure(text), pixelSize_);
    int pen = 0;
    for (const char32_t c : text) {
        const auto patch = pixelSize_ == 8 ? patches().find(c) : patches().end();
        if (patch != patches().end()) {
            for (std::size_t row = 0; row < patch->second.rows.size(); ++row)
                for (int col = 0; patch->second.rows[row][col] != '\0'; ++col)
                    if (patch->second.rows[row][col] == '#') out.set(pen + col, int(row), {255, 255, 255, 255});
            pen += patch->second.advance;
            continue;
        }
        if (FT_Load_Char(face_, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) continue;
        const FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char byte = bm.buffer[int(row) * bm.pitch + int(col >> 3)];
                if ((byte & (0x80u >> (col & 7))) != 0)
                    out.set(pen + g->bitmap_left + int(col), ascender_ - g->bitmap_top + int(row),
                            {255, 255, 255, 255});
            }
        pen += int(g->advance.x >> 6);
    }
    return out;
}

std::u32string PixelFont::decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = std::uint8_t(text[i]);
        // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 & 1f is 3, and 3 <<
        // 6 joined with 29 gives E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        ++i;
        while (extra-- > 0 && i < text.size())
            cp = (cp << 6) | (std::uint8_t(text[i++]) & 0x3f);
        out.push_back(cp);
    }
    return out;
}
