// The power-ups must stand out from every area's sky and show what they give:
// their edge is measured against the colours each sky is made of, their
// pictogram against the badge's field, and their outline is held to the
// rounded square the shuttle collects them by.
#include "AssetFolder.h"
#include "AssetTestSupport.h"

#include "render/PngDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace assetcheck;

namespace {

// The defaulted comparison orders by r, g, b, then a, and supplies equality. Colours need it to
// serve as map keys and to be sorted in pairs; two that differ only in alpha count as different.
struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
    friend auto operator<=>(const Colour&, const Colour&) = default;
};

// Undoes the sRGB curve for each channel before weighting, giving 0 for black and 1 for white. A
// channel value of 10 takes the linear branch (10 / 255 is about 0.039), 11 the power one. Alpha
// plays no part.
double luminance(const Colour& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the arguments does not matter. Equal colours give 1, and black against white gives
// 1.05 / 0.05 = 21, the largest possible; the added 0.05 also prevents division by zero.
double contrast(const Colour& a, const Colour& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One frame of the English sheet as rows of colours.
class Picture {
  public:
    Picture(const eng::DecodedPng& sheet, const Frame& f) : w_(f.w), h_(f.h)
    {
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                // Four bytes per pixel, row after row. In a sheet 100 wide, pixel (3, 1) of a
                // frame at (10, 2) starts at (3 * 100 + 13) * 4 = 1252. The frame must lie inside
                // the sheet.
                const std::size_t at = (std::size_t(f.y + y) * std::size_t(sheet.width) + std::size_t(f.x + x)) * 4;
                pixels_.push_back({sheet.rgba[at], sheet.rgba[at + 1], sheet.rgba[at + 2], sheet.rgba[at + 3]});
            }
    }
    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }
    [[nodiscard]] Colour at(int x, int y) const { return pixels_[std::size_t(y * w_ + x)]; }
    // Outside the frame counts as clear, so an opaque pixel on the frame's border has a clear
    // neighbour. at() itself does no range check.
    [[nodiscard]] bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && at(x, y).a > 0; }

  private:
    int w_, h_;
    std::vector<Colour> pixels_;
};

class PowerUps : public ::testing::Test {
  protected:
    // Decodes the sheet once for the whole suite, before the first test, which is why sheet_ is
    // static.
    static void SetUpTestSuite()
    {
        const std::string file = readFile(assetDir() / "sprites_en.png");
        const auto decoded =
            eng::PngDecoder::decodeRgba8(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
        ASSERT_TRUE(decoded.has_value()) << "sprites_en.png does not decode";
        sheet_ = *decoded;
    }

    static Picture picture(const std::string& name)
    {
        const auto f = sheet("en").frames.find(name);
        // EXPECT is used because ASSERT cannot return from a function with a result. An unknown
        // name records a failure and yields a 0 x 0 picture.
        EXPECT_NE(f, sheet("en").frames.end()) << name;
        return f == sheet("en").frames.end() ? Picture(sheet_, Frame{}) : Picture(sheet_, f->second);
    }

    static std::vector<std::string> frames()
    {
        std::vector<std::string> out;
        for (const char* kind : {"Shields", "Fuel", "Autofire", "1UP"})
            for (int i = 0; i < 4; ++i)
                out.push_back(std::string("Power-Up-") + kind + "-" + std::to_string(i) + ".png");
        return out;
    }

    // The colours that make up 99 % of a sky: its clouds and far bodies,
    // not the scattered single stars.
    static std::vector<Colour> skyColours(int area)
    {
        const Picture sky = picture("Space-BG-" + std::to_string(area) + ".png");
        std::map<Colour, int> counts;
        for (int y = 0; y < sky.height(); ++y)
            for (int x = 0; x < sky.width(); ++x)
                ++counts[sky.at(x, y)];
        std::vector<std::pair<int, Colour>> byCount;
        for (const auto& [c, n] : counts)
            byCount.emplace_back(n, c);
        // Sorting through reverse iterators puts the largest counts first.
        std::sort(byCount.rbegin(), byCount.rend());
        std::vector<Colour> out;
        int covered = 0;
        for (const auto& [n, c] : byCount) {
            // Tested before adding, so the colour that crosses the limit is kept. For 10000 pixels
            // with counts 9000, 850, 100 and 50, the first two cover 9850, the third reaches 9950,
            // and the last is left out.
            if (covered >= sky.width() * sky.height() * 99 / 100) break;
            out.push_back(c);
            covered += n;
        }
        return out;
    }

    static eng::DecodedPng sheet_;
};

eng::DecodedPng PowerUps::sheet_;

TEST_F(PowerUps, TheirEdgeStandsOutFromEveryColourOfEverySky)
{
    for (int area = 1; area <= 8; ++area) {
        const std::vector<Colour> sky = skyColours(area);
        ASSERT_FALSE(sky.empty());
        for (const std::string& name : frames()) {
            const Picture p = picture(name);
            // Starts above 21, the highest contrast there is, so the first edge pixel replaces it.
            double worst = 99;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) {
                    // An edge pixel is opaque with a clear neighbour left, right, above or below;
                    // diagonal neighbours do not count.
                    const bool edge = p.opaque(x, y) && (!p.opaque(x - 1, y) || !p.opaque(x + 1, y) ||
                                                         !p.opaque(x, y - 1) || !p.opaque(x, y + 1));
                    if (!edge) continue;
                    for (const Colour& s : sky)
                        worst = std::min(worst, contrast(p.at(x, y), s));
                }
            EXPECT_GE(worst, 4.5) << name << " over the sky of area " << area;
        }
    }
}

TEST_F(PowerUps, TheirPictogramStandsOutFromTheBadge)
{
    for (const std::string& name : frames()) {
        const Picture p = picture(name);
        // The field shows in the inner corner of the badge; the pictogram
        // is everything else inside the frame, judged by its middle brightness.
        const Colour field = p.at(2, 2);
        std::map<Colour, int> counts;
        for (int y = 2; y < p.height() - 2; ++y)
            for (int x = 2; x < p.width() - 2; ++x)
                ++counts[p.at(x, y)];
        std::vector<double> ratios;
        // Each colour's ratio is entered once per pixel, so the median weighs area and not the
        // number of different colours.
        for (const auto& [c, n] : counts)
            if (c != field) ratios.insert(ratios.end(), std::size_t(n), contrast(c, field));
        ASSERT_GE(ratios.size(), 20u) << name << " has almost no pictogram";
        // Only the middle element needs its sorted place: with 21 ratios that is index 10, and
        // with an even number it is the upper of the middle two.
        std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
        EXPECT_GE(ratios[ratios.size() / 2], 4.5) << name;
    }
}

TEST_F(PowerUps, CoverTheRoundedSquareTheShuttleCollectsThemBy)
{
    for (const std::string& name : frames()) {
        const Picture p = picture(name);
        // The loops below run over a fixed 16 x 16, so the size must be settled first.
        ASSERT_EQ(p.width(), 16) << name;
        ASSERT_EQ(p.height(), 16) << name;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Just the four corner pixels must be clear; the other 252 must be opaque, so a
                // hole inside fails as well.
                const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
                EXPECT_EQ(p.opaque(x, y), !corner) << name << " at " << x << "," << y;
            }
    }
}

} // namespace
