#include "RenderFixtures.h"

#include "render/BMFont.h"
#include "render/LabelBMFont.h"
#include "render/RenderTarget.h"

namespace {

using eng::Color4B;
using eng::LabelBMFont;
using eng::RefPtr;
using eng::Size;

// A 24 x 8 page: 'A' red at x 0..5, 'B' green at 8..12, 'j' blue at 16..19.
Color4B pageColour(int x, int)
{
    if (x < 6) return {255, 0, 0, 255};
    if (x >= 8 && x < 13) return {0, 255, 0, 255};
    if (x >= 16 && x < 20) return {0, 0, 255, 255};
    return {0, 0, 0, 0};
}

const char* const kFont = R"(info face="Test Face" size=8 bold=0
common lineHeight=10 base=8 scaleW=24 scaleH=8 pages=1 packed=0
page id=0 file="PAGE"
chars count=4
char id=65   x=0  y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15
char id=66   x=8  y=0 width=5 height=8 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15
char id=106  x=16 y=0 width=4 height=8 xoffset=0 yoffset=1 xadvance=2 page=0 chnl=15
char id=32   x=0  y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-2
)";

class LabelBMFontTest : public rendertest::AssetFolderTest {
  protected:
    // Writes the font under a fresh name (the font cache lives for the process).
    std::string writeFont(const std::string& body = kFont)
    {
        const std::string page = unique("page", ".png");
        writePicture(page, 24, 8, pageColour);
        std::string text = body;
        if (const std::size_t at = text.find("PAGE"); at != std::string::npos) text.replace(at, 4, page);
        const std::string name = unique("font", ".fnt");
        writeText(name, text);
        return name;
    }
};

TEST_F(LabelBMFontTest, ContentSizeFollowsAdvancesKerningLinesAndWideGlyphs)
{
    const RefPtr<LabelBMFont> label = LabelBMFont::create("", writeFont());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    struct Case {
        const char* text;
        Size size;
    };
    const Case cases[] = {
        {"A", {7, 10}},
        {"AB", {12, 10}},        // kerning pulls B 2 to the left: 7 - 2 + 7
        {"BA", {14, 10}},        // no kerning pair that way round
        {"j", {4, 10}},          // the glyph is wider than its advance
        {"A ", {10, 10}},        // trailing space counts
        {"A\nAB", {12, 20}},     // the widest line, two line heights
        {"A?\xc3\xa9", {7, 10}}, // glyphs the font lacks take no room
        {"", {0, 0}},
    };
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << '"' << c.text << '"';
    }
}

TEST_F(LabelBMFontTest, DrawsGlyphsFromTheTopOfTheLineWithTheirOffsets)
{
    const RefPtr<LabelBMFont> label = LabelBMFont::create("AB", writeFont());
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(16, 12);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(label.get());
    std::vector<std::uint8_t> out;
    target->readPixels(0, 0, 16, 12, out); // rows from the bottom
    const auto at = [&out](int x, int y) { return rendertest::pixelAt(out, 16, x, y); };

    // 'A' is 1 below the line's top (10): y 1..8. 'B' starts at 7 - 2 + 1 and
    // 2 below the top: x 6..10, y 0..7.
    EXPECT_EQ(at(0, 1), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(5, 8), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(0, 9).a, 0);
    EXPECT_EQ(at(6, 0), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(10, 7), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(11, 0).a, 0);
    EXPECT_EQ(at(6, 8).a, 0);
}

TEST_F(LabelBMFontTest, FontsThatCannotBeLoadedGiveNoLabel)
{
    EXPECT_FALSE(LabelBMFont::create("A", "absent.fnt"));

    const std::string noCommon = "info face=\"x\"\npage id=0 file=\"PAGE\"\nchar id=65 x=0 y=0 width=6 height=8\n";
    EXPECT_FALSE(LabelBMFont::create("A", writeFont(noCommon)));

    std::string missingPage = kFont;
    missingPage.replace(missingPage.find("PAGE"), 4, "absent.png");
    const std::string name = unique("nopage", ".fnt");
    writeText(name, missingPage);
    EXPECT_FALSE(LabelBMFont::create("A", name));

    const std::string garbage = unique("garbage", ".fnt");
    writeText(garbage, std::string("\x00\x01\x02 binary \xff", 13));
    EXPECT_FALSE(LabelBMFont::create("A", garbage));
}

// A font file is read whole; one past the cap is a damaged or hostile file
// and is never read at all.
TEST_F(LabelBMFontTest, AFontFilePastTheSizeCapIsLeftOutAndOneAtTheCapLoads)
{
    const std::string page = unique("page", ".png");
    writePicture(page, 24, 8, pageColour);
    auto paddedTo = [&page](std::size_t bytes) {
        std::string text = kFont;
        text.replace(text.find("PAGE"), 4, page);
        text += "padding ";
        text += std::string(bytes - text.size() - 1, 'x');
        text += '\n';
        return text;
    };
    // Each under a name of its own: the font cache lives for the process.
    auto written = [this](const std::string& stem, const std::string& text) {
        const std::string name = unique(stem, ".fnt");
        writeText(name, text);
        return name;
    };
    EXPECT_TRUE(LabelBMFont::create("AB", written("at-cap", paddedTo(eng::BMFont::kMaxFileBytes))));
    EXPECT_FALSE(LabelBMFont::create("AB", written("past-cap", paddedTo(eng::BMFont::kMaxFileBytes + 1))));
    EXPECT_FALSE(eng::BMFont::parse(paddedTo(eng::BMFont::kMaxFileBytes + 1), "font.fnt"));
}

TEST_F(LabelBMFontTest, GlyphsOutsideTheirPageKeepTheirAdvanceButDrawNothing)
{
    // Rectangles past the page's edge, including ones whose far edge does
    // not fit in a long.
    const char* const rectangles[] = {
        "x=22 y=0 width=4 height=8",
        "x=9223372036854775807 y=0 width=4 height=8",
        "x=16 y=0 width=9223372036854775807 height=8",
        "x=16 y=9223372036854775807 width=4 height=8",
        "x=16 y=0 width=4 height=9223372036854775807",
        "x=-9223372036854775807 y=0 width=4 height=8",
    };
    for (const char* rectangle : rectangles) {
        SCOPED_TRACE(rectangle);
        std::string body = kFont;
        const std::string original = "x=16 y=0 width=4 height=8";
        body.replace(body.find(original), original.size(), rectangle);
        const RefPtr<LabelBMFont> label = LabelBMFont::create("jA", writeFont(body));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), (Size{9, 10}));
        label->setAnchorPoint({0, 0});
        const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(12, 12);
        target->beginWithClear({0, 0, 0, 0});
        target->drawNode(label.get());
        std::vector<std::uint8_t> out;
        target->readPixels(0, 0, 12, 12, out);
        int blue = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                blue += rendertest::pixelAt(out, 12, x, y).b != 0 ? 1 : 0;
        EXPECT_EQ(blue, 0) << "the outside glyph drew something";
    }
}

} // namespace
