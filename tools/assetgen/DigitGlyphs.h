// The hand-drawn pixel glyphs of the number fonts and score pictures
// (assets/digits.txt): each glyph is a grid of '#' (ink) and '.' (empty);
// lines starting with "# " are comments.
#pragma once

#include "Image.h"

#include <map>
#include <string>
#include <vector>

class DigitGlyphs {
  public:
    // Throws std::runtime_error when the file is malformed.
    static DigitGlyphs load(const std::string& path);

    [[nodiscard]] bool has(char32_t c) const { return glyphs_.count(c) != 0; }
    [[nodiscard]] const std::vector<std::string>& rows(char32_t c) const;
    [[nodiscard]] int width(char32_t c) const { return int(rows(c).front().size()); }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::vector<char32_t> characters() const;
    // The text as a white mask, glyphs `gap` pixels apart.
    [[nodiscard]] Image render(const std::string& text, int gap) const;

  private:
    std::map<char32_t, std::vector<std::string>> glyphs_;
    int height_ = 0;
};
