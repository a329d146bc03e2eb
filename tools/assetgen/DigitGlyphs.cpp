/*
 * Reads character grids from a text file into a map and draws strings from them. The load step
 * rejects glyphs without rows, rows of unequal length and differing heights; width and render
 * index the rows without checking again and depend on that. Asking for an absent character throws,
 * so render fails rather than leaving a hole.
 */
#include "DigitGlyphs.h"

#include <fstream>
#include <stdexcept>

DigitGlyphs DigitGlyphs::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    DigitGlyphs g;
    std::string line;
    char32_t current = 0;
    bool open = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The space after '#' matters: a glyph row such as "#..#" also starts with '#' and must
        // not be dropped.
        if (line.empty() || line.rfind("# ", 0) == 0) continue;
        if (line.rfind("glyph ", 0) == 0 && line.size() == 7) {
            current = char32_t(std::uint8_t(line[6]));
            g.glyphs_[current] = {};
            open = true;
        } else if (open) {
            g.glyphs_[current].push_back(line);
        }
    }
    for (const auto& [c, rows] : g.glyphs_) {
        if (rows.empty()) throw std::runtime_error(path + ": empty glyph");
        if (g.height_ == 0) g.height_ = int(rows.size());
        if (int(rows.size()) != g.height_) throw std::runtime_error(path + ": glyphs must share one height");
        for (const std::string& r : rows)
            if (r.size() != rows.front().size()) throw std::runtime_error(path + ": ragged glyph");
    }
    return g;
}

const std::vector<std::string>& DigitGlyphs::rows(char32_t c) const
{
    const auto it = glyphs_.find(c);
    if (it == glyphs_.end()) throw std::runtime_error("no digit glyph for a character");
    return it->second;
}

std::vector<char32_t> DigitGlyphs::characters() const
{
    std::vector<char32_t> out;
    for (const auto& entry : glyphs_)
        out.push_back(entry.first);
    return out;
}

Image DigitGlyphs::render(const std::string& text, int gap) const
{
    // Each glyph adds its width plus a gap, so the last gap is taken off: widths 3 and 5 with gap
    // 1 give 10 - 1 = 9.
    int w = 0;
    for (const char c : text)
        w += width(char32_t(c)) + gap;
    Image out(w > 0 ? w - gap : 0, height_);
    int pen = 0;
    for (const char c : text) {
        const auto& r = rows(char32_t(c));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < int(r[std::size_t(y)].size()); ++x)
                if (r[std::size_t(y)][std::size_t(x)] == '#') out.set(pen + x, y, {255, 255, 255, 255});
        pen += width(char32_t(c)) + gap;
    }
    return out;
}
