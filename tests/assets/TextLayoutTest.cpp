// The words pictures where the game's layers put them, in both languages:
// each lands inside the frame it belongs to, and the words line up with the
// numbers printed beside them. Positions are those the layers use, relative
// to the screen centre; y grows upwards as on screen.
#include "AssetTestSupport.h"

#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetcheck;

namespace {

// A rectangle on screen: left, bottom, right, top edges.
struct Box {
    // Since y grows upwards, top is the larger value. right and top are exclusive, so right - left
    // is the width. All zeros is also what painted() returns when no pixel was kept.
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Joins the frame rectangles of one language's sheet with the pixels of its picture, so that tests
// can measure what is painted and not just the frame around it. painted() needs a loaded texture,
// so loaded() has to be asked first.
class SheetPixels {
  public:
    explicit SheetPixels(const std::string& language)
        : sheet_(sheet(language)), texture_(eng::Texture::createFromFile((assetDir() / sheet_.texture).string()))
    {
    }
    [[nodiscard]] bool loaded() const { return texture_ && !sheet_.frames.empty(); }
    [[nodiscard]] const Frame& frame(const std::string& name) const { return sheet_.frames.at(name); }

    // The frame's box with its centre at (x, y), or its lower left corner there.
    [[nodiscard]] Box placed(const std::string& name, float x, float y, bool byCorner = false) const
    {
        const Frame& f = frame(name);
        // Half sizes stay fractional: a frame 31 wide centred on 0 runs from -15.5 to 15.5.
        const float left = byCorner ? x : x - float(f.w) / 2, bottom = byCorner ? y : y - float(f.h) / 2;
        return {left, bottom, left + float(f.w), bottom + float(f.h)};
    }
    // The part of a placed frame that is painted; which pixels count is up to `keep`.
    template <class Keep> [[nodiscard]] Box painted(const std::string& name, const Box& at, Keep keep) const
    {
        const Frame& f = frame(name);
        // The start values are inside out, so the first pixel kept sets the limits, and x1 still
        // at -1 means that none was kept.
        int x0 = f.w, y0 = f.h, x1 = -1, y1 = -1;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                // Four bytes per pixel, rows stored from the top, with x and y shifted by the
                // frame's place in the sheet.
                const std::size_t i =
                    (std::size_t(f.y + y) * std::size_t(texture_->getPixelsWide()) + std::size_t(f.x + x)) * 4;
                const std::vector<std::uint8_t>& px = texture_->getPixels();
                if (px[i + 3] == 0 || !keep(px[i], px[i + 1], px[i + 2])) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        if (x1 < 0) return {};
        // Rows count downwards but Box counts upwards, so the lowest painted row gives the bottom.
        // With the top at 5 and rows 2 to 7 painted, the box runs from -3 to 3; the + 1 takes in
        // the whole last pixel.
        return {at.left + float(x0), at.top - float(y1 + 1), at.left + float(x1 + 1), at.top - float(y0)};
    }
    [[nodiscard]] Box opaque(const std::string& name, const Box& at) const
    {
        return painted(name, at, [](int, int, int) { return true; });
    }
    // Light pixels only: the letters, not their dark outline or shadow.
    [[nodiscard]] Box letters(const std::string& name, const Box& at) const
    {
        // The three channels must average above 128: 200, 200, 0 adds up to 400 and counts, while
        // 255, 100, 0 adds up to 355 and does not.
        return painted(name, at, [](int r, int g, int b) { return r + g + b > 3 * 128; });
    }

  private:
    // Must stay declared before texture_, whose initialiser reads the file name from it; members
    // are initialised in the order of declaration.
    const Sheet& sheet_;
    eng::RefPtr<eng::Texture> texture_;
};

// The number fonts: "A-L" labels are anchored by their lower left corner,
// advance 6 points per character, and their glyphs end `base` rows down a
// line of `lineHeight`.
struct NumberLabel {
    float left = 0, right = 0, glyphBottom = 0, top = 0;
};

// Takes the line measures from the font file's common line. y is the bottom of the text line and
// base counts down from its top, so with lineHeight 12 and base 10 a label at y = -6 has its
// glyphs end at -4 and its top at 6.
NumberLabel numberLabel(const std::string& font, const std::string& text, float x, float y)
{
    std::istringstream in(readFile(assetDir() / font));
    std::string line;
    int lineHeight = 0, base = 0;
    while (std::getline(in, line)) {
        if (line.rfind("common ", 0) != 0) continue;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (word.rfind("lineHeight=", 0) == 0) lineHeight = std::stoi(word.substr(11));
            if (word.rfind("base=", 0) == 0) base = std::stoi(word.substr(5));
        }
    }
    return {x, x + 6.0f * float(text.size()), y + float(lineHeight - base), y + float(lineHeight)};
}

bool inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

std::string describe(const Box& b)
{
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + " .. " + std::to_string(b.right) + ", " +
           std::to_string(b.top) + "]";
}

// Panels draw a frame three points thick; what lies on it crosses the border.
Box insideFrame(const Box& panel) { return {panel.left + 3, panel.bottom + 3, panel.right - 3, panel.top - 3}; }

class TextLayout : public ::testing::TestWithParam<std::string> {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pixels
    // without asking again.
    void SetUp() override { ASSERT_TRUE(pixels.loaded()) << "sprites_" << GetParam() << " is missing"; }
    [[nodiscard]] bool japanese() const { return GetParam() == "ja"; }
    SheetPixels pixels{GetParam()};
};

} // namespace

TEST_P(TextLayout, BannerWordsAndNumbersLieInsideTheFrameOnOneLine)
{
    const Box frame = insideFrame(pixels.placed("Level-Icon-BG.png", 0, 0));
    const Box areaAt = pixels.placed("Level-Area.png", -11, 34);
    const Box area = pixels.letters("Level-Area.png", areaAt);
    // The offsets are from the word's centre, giving x = 7 and y = 28; three characters of 6
    // points then end at 25.
    const NumberLabel number = numberLabel("yellownumbers.fnt", "8-4", -11 + 18, 34 - 6);
    EXPECT_TRUE(inside(area, frame)) << describe(area) << " against " << describe(frame);
    EXPECT_LE(number.top, frame.top) << "the number crosses the frame's top border";
    EXPECT_LE(number.right, frame.right);
    // Exact comparison of floats works here as the edges are whole or half numbers. A word frame
    // of odd height would put its letters on a half and could not match the number.
    EXPECT_EQ(area.bottom, number.glyphBottom) << "the word and the number stand on different lines";
    EXPECT_LT(area.right, number.left) << "the word runs into the number";
    static const char* const kWorlds[] = {"Moon",   "Mars",   "Asteroid-Belt", "Jupiter",
                                          "Saturn", "Uranus", "Neptune",       "Beyond"};
    for (const char* world : kWorlds) {
        const std::string title = std::string("Level-Title-") + world + ".png";
        const Box words = pixels.opaque(title, pixels.placed(title, 0, -35));
        EXPECT_TRUE(inside(words, frame)) << title << " " << describe(words);
    }
}

TEST_P(TextLayout, TallyWordsStandOnTheLineOfTheNumberWithoutOverlap)
{
    const float dx = japanese() ? 13 : 0, dy = japanese() ? -5 : 0;
    const Box areaAt = pixels.placed("Area-White.png", -41 + dx, 0);
    const Box area = pixels.letters("Area-White.png", areaAt);
    // Two points right of the word's frame. In English, with a word 40 wide, the number would
    // start at -19 and end at -1, and the cleared word would start at 2.
    const float labelX = -41 + dx + float(pixels.frame("Area-White.png").w) / 2 + 2;
    const NumberLabel number = numberLabel("whitenumbers.fnt", "8-4", labelX, -6);
    const Box clearedAt = pixels.placed("Cleared-White.png", number.right + 3, -5 + dy, true);
    const Box cleared = pixels.letters("Cleared-White.png", clearedAt);
    EXPECT_EQ(area.bottom, number.glyphBottom) << "the area word and the number";
    EXPECT_EQ(cleared.bottom, number.glyphBottom) << "the cleared word and the number";
    EXPECT_LT(areaAt.right, number.left) << "the area word runs into the number";
    // The cleared word starts right after the number: no empty margin.
    EXPECT_LE(cleared.left - clearedAt.left, 1.0f);
    // Measured on light pixels, so the one point allowed can hold a column of dark outline.
    EXPECT_LE(clearedAt.right - cleared.right, 1.0f);
}

TEST_P(TextLayout, TallyBackingHoldsItsWordsNumberAndStarsWithAMargin)
{
    const float dx = japanese() ? 13 : 0, dy = japanese() ? -5 : 0;
    const Box backing =
        pixels.opaque("Level-Clear-Backing.png", pixels.placed("Level-Clear-Backing.png", -13 + dx, -6));
    const Box within{backing.left + 2, backing.bottom + 2, backing.right - 2, backing.top - 2};
    const Box areaAt = pixels.placed("Area-White.png", -41 + dx, 0);
    const float labelX = -41 + dx + float(pixels.frame("Area-White.png").w) / 2 + 2;
    // The widest number a level shows.
    const NumberLabel number = numberLabel("whitenumbers.fnt", "8-4", labelX, -6);
    const Box clearedAt = pixels.placed("Cleared-White.png", number.right + 3, -5 + dy, true);
    // The number is not a frame of the sheet, so its whole text line from y = -6 upwards is used,
    // including any space below the glyphs.
    const std::vector<std::pair<std::string, Box>> parts = {
        {"area", pixels.opaque("Area-White.png", areaAt)},
        {"number", {number.left, -6, number.right, number.top}},
        {"cleared", pixels.opaque("Cleared-White.png", clearedAt)},
        {"stars", pixels.opaque("Stars-3.png", pixels.placed("Stars-3.png", 1, -13))},
    };
    for (const auto& [name, box] : parts)
        EXPECT_TRUE(inside(box, within)) << name << " " << describe(box) << " against " << describe(within);
}

TEST_P(TextLayout, PauseMenuPicturesLieInsideThePanelOnEveryScreen)
{
    const float dx1 = japanese() ? 7 : 0, dx2 = japanese() ? -11 : 0;
    const Box panel = insideFrame(pixels.placed("Pause-BG.png", 0, 0));
    struct Placement {
        const char* frame;
        float x, y;
        bool words; // only the painted words must fit, not the whole frame
    };
    // A picture can appear twice because screens place it differently: Pause-Restart.png stands at
    // y = 2 and at y = -15.
    const Placement kPlacements[] = {
        {"Pause-Title.png", 0, 24, true},
        {"Pause-Options.png", 54 + dx1, 24, false},
        {"Pause-Options-On.png", 54 + dx1, 24, false},
        {"Pause-Resume.png", -38, 2, false},
        {"Pause-Restart.png", 38, 2, false},
        {"Pause-Restart.png", 38, -15, false},
        {"Pause-EndGame.png", 0, -18, false},
        {"Pause-EndGame.png", 38, -15, false},
        {"Options-Title.png", 0, 24, true},
        {"Pause-Paused.png", -54 + dx2, 24, false},
        {"Pause-Paused-On.png", -54 + dx2, 24, false},
        {"Text-Sounds.png", -40, 0, true},
        {"Text-Music.png", 41, 0, true},
        {"Toggle-On.png", -40, -16, false},
        {"Toggle-Off.png", 41, -16, false},
        {"Really-Restart.png", 0, 2, true},
        {"Pause-Cancel.png", -38, -15, false},
        {"Really-End-Game.png", 0, 2, true},
    };
    for (const Placement& p : kPlacements) {
        const Box at = pixels.placed(p.frame, p.x, p.y);
        // Pictures marked as words may have empty margins that reach over the border; the others
        // must fit with their whole frame.
        const Box shown = p.words ? pixels.opaque(p.frame, at) : at;
        EXPECT_TRUE(inside(shown, panel)) << p.frame << " " << describe(shown) << " against " << describe(panel);
    }
}

// Runs each test once per language. The values reach sheet() as they are, and japanese() compares
// them with "ja".
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextLayout, ::testing::Values("en", "ja"));
