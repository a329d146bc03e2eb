/*
 * Turns the text of a .fnt file into glyphs, kerning pairs and page textures. Loading checks the
 * file's size and hands its text to the parser, which splits each line into a tag and values and
 * builds the glyphs only after the last line, because a char line may come before its page. A
 * missing page texture or line height fails the whole font, while an unusable char line is merely
 * skipped. Afterwards the lookups only read the finished tables.
 */
#include "render/BMFont.h"

#include "data/FileUtils.h"
#include "render/SiblingFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace eng {

namespace {

// One line of a .fnt file: a tag followed by key=value pairs, values either
// bare words or "quoted text".
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;

    // Tells a missing key from a zero, which number() reports alike.
    [[nodiscard]] bool has(const std::string& key) const { return values.count(key) != 0; }
    [[nodiscard]] long number(const std::string& key) const
    {
        const auto it = values.find(key);
        if (it == values.end()) return 0;
        // from_chars stops at the first character that does not fit, so "12.5" reads as 12. Text
        // without leading digits, with a plus sign in front or too large for a long leaves the 0.
        long value = 0;
        const char* begin = it->second.data();
        std::from_chars(begin, begin + it->second.size(), value);
        return value;
    }
    [[nodiscard]] std::string text(const std::string& key) const
    {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// What a char line says, kept until every page is known: a handful of
// numbers, not the line's text, so that a font's size in memory stays close
// to its size on disk.
struct CharLine {
    bool hasId = false;
    long id = 0, page = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0;

    static CharLine from(const FntLine& line)
    {
        // Filled by position: this order must match the order in which the fields are declared, or
        // numbers land in the wrong field without an error.
        return {line.has("id"),         line.number("id"),      line.number("page"),   line.number("x"),
                line.number("y"),       line.number("width"),   line.number("height"), line.number("xoffset"),
                line.number("yoffset"), line.number("xadvance")};
    }
};

// Splits char id=65 x=10 into the tag "char" and the values id "65" and x "10". A blank line gives
// an empty tag, which the parser ignores.
FntLine splitLine(std::string_view line)
{
    FntLine out;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        out.tag += line[i++];
    while (true) {
        skipSpace();
        if (i >= line.size()) break;
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            key += line[i++];
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                // Quoted values may contain blanks. A quote that is never closed takes the rest of
                // the line.
                const std::size_t close = line.find('"', i + 1);
                const std::size_t end = close == std::string::npos ? line.size() : close;
                value = std::string(line.substr(i + 1, end - i - 1));
                i = end == line.size() ? end : end + 1;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    value += line[i++];
            }
        }
        // A word without an equals sign is stored with an empty value, so has() is true for it.
        // When a key is repeated, the last value wins.
        out.values[key] = value;
    }
    return out;
}

} // namespace

std::unique_ptr<BMFont> BMFont::load(const std::string& fntName)
{
    // Sized before it is read: a font file past the cap is never read whole.
    const std::string path = FileUtils::instance().fullPathForFilename(fntName);
    if (path.empty()) return nullptr;
    // With an error code, a file that cannot be sized gives nullptr instead of an exception.
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    if (bytes > kMaxFileBytes) {
        std::fprintf(stderr, "%s: %ju bytes, more than a font may hold (%zu): left out\n", path.c_str(), bytes,
                     kMaxFileBytes);
        return nullptr;
    }
    const std::optional<std::string> text = FileUtils::instance().readText(fntName);
    if (!text) return nullptr;
    return parse(*text, fntName);
}

std::unique_ptr<BMFont> BMFont::parse(std::string_view text, const std::string& fntName)
{
    // Checked again here because the text need not have come through load().
    if (text.size() > kMaxFileBytes) return nullptr;
    std::unique_ptr<BMFont> font(new BMFont());
    std::map<long, Texture*> pages;
    std::vector<CharLine> chars;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack a newline: find then gives npos, min turns that into the text's
        // size, and the next start lies past the end, which stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const FntLine parsed = splitLine(text.substr(start, end - start));
        start = end + 1;
        if (parsed.tag == "common") {
            font->lineHeight_ = float(parsed.number("lineHeight"));
        } else if (parsed.tag == "page") {
            Texture* page = textureBeside(fntName, parsed.text("file"));
            // Returning here drops the half-built font, so a caller gets either every page or
            // nullptr.
            if (page == nullptr || !parsed.has("id")) return nullptr;
            font->pages_.emplace_back(page);
            // Keyed by the id the file states, not by position, since that is what char lines
            // refer to.
            pages[parsed.number("id")] = page;
        } else if (parsed.tag == "char") {
            chars.push_back(CharLine::from(parsed));
        } else if (parsed.tag == "kerning") {
            font->kernings_[{std::uint32_t(parsed.number("first")), std::uint32_t(parsed.number("second"))}] =
                float(parsed.number("amount"));
        }
    }
    // Tested after the loop, so the common and page lines may stand anywhere in the text.
    if (font->lineHeight_ <= 0 || pages.empty()) return nullptr;

    for (const CharLine& c : chars) {
        const auto page = pages.find(c.page);
        // A negative id would wrap to a large code point in the cast below, so it is skipped along
        // with chars whose page is unknown.
        if (!c.hasId || c.id < 0 || page == pages.end()) continue;
        const long x = c.x, y = c.y, w = c.width, h = c.height;
        // Glyphs outside their page keep their advance but draw nothing. The
        // far edges are compared as differences: x + w may not fit in a long.
        const long pageW = page->second->getPixelsWide(), pageH = page->second->getPixelsHigh();
        // On a page 256 wide, x = 250 with w = 10 fails, as only 6 pixels remain. The signs are
        // tested first, which keeps the subtractions from overflowing.
        const bool inside =
            x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= pageW && w <= pageW - x && y <= pageH && h <= pageH - y;
        BMGlyph glyph;
        glyph.rect = inside ? Rect{{float(x), float(y)}, {float(w), float(h)}} : Rect{};
        glyph.xOffset = float(c.xOffset);
        glyph.yOffset = float(c.yOffset);
        glyph.xAdvance = float(c.xAdvance);
        glyph.page = page->second;
        // A later char line with the same id replaces the earlier glyph.
        font->glyphs_[std::uint32_t(c.id)] = glyph;
    }
    return font;
}

// The pointer leads into the font's own table, so it must not outlive the font. Callers must
// handle nullptr for a character the font lacks.
const BMGlyph* BMFont::glyph(std::uint32_t codePoint) const
{
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair matters: first and second swapped is another entry. A pair the file does
// not list needs no adjustment and gives 0.
float BMFont::kerning(std::uint32_t first, std::uint32_t second) const
{
    const auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.0f : it->second;
}

} // namespace eng
