// Text drawn with a bitmap font (BMFont text .fnt file and its page pictures).
// The content size is known as soon as the text is set. Anchor (0.5, 0.5).
#pragma once

#include "core/Node.h"
#include "render/Texture.h"

#include <string>
#include <vector>

namespace eng {

class BMFont;

class LabelBMFont : public Node {
  public:
    // Null when the font cannot be loaded.
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile);
    bool init(const std::string& text, const std::string& fntFile);
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const override;

  private:
    // A glyph laid out in the label's space: bottom-left corner of its quad.
    struct PlacedGlyph {
        Texture* page = nullptr; // owned by the font
        Rect source;
        Vec2 position;
    };
    void layout();

    std::string text_;
    const BMFont* font_ = nullptr; // owned by the font cache
    std::vector<PlacedGlyph> glyphs_;
};

} // namespace eng
