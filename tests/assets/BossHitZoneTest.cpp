#include "AssetTestSupport.h"

#include "render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace assetcheck;

namespace {

// A zone relative to the boss's centre, y up: left, bottom, width, height.
struct Zone {
    std::string frame;
    int left, bottom, width, height;
};

// The hit zones and denied strips of the bosses; each must lie on the
// body, or shots would be judged on empty space.
const std::vector<Zone> kZones = {
    {"Insectidroid-Travel1.png", -14, 19, 30, 10}, {"Mastermind-Travel1.png", -42, 18, 86, 14},
    {"Mastermind-Travel1.png", -49, 6, 100, 12},   {"Quadac-Travel1.png", -28, -28, 56, 56},
    {"Crystalaze-Travel-1.png", -14, -36, 18, 20}, {"KillMill-Travel-1.png", -14, -36, 18, 20},
    {"ShellShock-Open-5.png", -14, -36, 18, 20},
};

} // namespace

TEST(BossPictures, HitZonesLieOnTheBody)
{
    const Sheet& s = sheet("en");
    const eng::RefPtr<eng::Texture> texture = eng::Texture::createFromFile((assetDir() / s.texture).string());
    ASSERT_TRUE(texture);
    for (const Zone& z : kZones) {
        SCOPED_TRACE(z.frame);
        const auto it = s.frames.find(z.frame);
        ASSERT_NE(it, s.frames.end());
        const Frame& f = it->second;
        // Zone rows from the frame's top edge.
        const int x0 = f.w / 2 + z.left, top = f.h / 2 - (z.bottom + z.height);
        ASSERT_TRUE(x0 >= 0 && top >= 0 && x0 + z.width <= f.w && top + z.height <= f.h) << "zone outside the frame";
        int opaque = 0;
        for (int y = top; y < top + z.height; ++y)
            for (int x = x0; x < x0 + z.width; ++x)
                opaque += texture->alphaAt(f.x + x, f.y + y) > 0 ? 1 : 0;
        EXPECT_GE(opaque * 10, z.width * z.height * 7) << opaque << " of " << z.width * z.height << " pixels are body";
        EXPECT_GT(texture->alphaAt(f.x + x0 + z.width / 2, f.y + top + z.height / 2), 0)
            << "the zone's centre is empty";
    }
}

namespace {

// A rectangle relative to a boss's centre, y up.
struct Box {
    float left, bottom, width, height;
    [[nodiscard]] bool holds(float x, float y) const
    {
        return x >= left && x <= left + width && y >= bottom && y <= bottom + height;
    }
};

// Where a player's shot comes from; each heading is a unit vector, y up.
enum class From { Below, Left, Right, BelowLeft, BelowRight };

struct Heading {
    float x, y;
};

Heading headingOf(From from)
{
    constexpr float kDiagonal = 0.70710678f;
    switch (from) {
    case From::Below:
        return {0, 1};
    case From::Left:
        return {1, 0};
    case From::Right:
        return {-1, 0};
    case From::BelowLeft:
        return {kDiagonal, kDiagonal};
    case From::BelowRight:
        return {-kDiagonal, kDiagonal};
    }
    return {0, 1};
}

// One boss as shots meet it while it can be hurt: the frames it shows then,
// the part the shots are aimed across, where the first touch must land
// (inside `hurt`, outside every `denied` strip) and the sides besides
// below that are open.
struct Target {
    std::vector<std::string> frames;
    Box aim, hurt;
    std::vector<Box> denied;
    std::vector<From> sides;
};

constexpr Box kAnywhere{-100, -100, 200, 200};
constexpr Box kCoreBox{-14, -36, 18, 20};

const std::vector<Target> kTargets = {
    {{"Insectidroid-Travel1.png", "Insectidroid-Travel2.png", "Insectidroid-Travel3.png"},
     {-14, -20, 28, 30},
     kAnywhere,
     {{-14, 19, 30, 10}},
     {From::Left, From::Right}},
    {{"Mastermind-Travel1.png", "Mastermind-Travel2.png", "Mastermind-TravelB1.png", "Mastermind-TravelB2.png"},
     {-20, -20, 40, 24},
     kAnywhere,
     {{-42, 18, 86, 14}, {-49, 6, 100, 12}},
     {From::Left, From::Right}},
    // Quadac: aimed inside the diagonal pods, which guard the core's corners.
    {{"Quadac-Travel1.png", "Quadac-Travel2.png"},
     {-20, -20, 40, 40},
     {-28, -28, 56, 56},
     {},
     {From::Left, From::Right}},
    {{"Mechganic-Travel-1.png", "Mechganic-Travel-2.png"},
     {-16, -20, 32, 30},
     kAnywhere,
     {},
     {From::Left, From::Right}},
    {{"Crystalaze-Travel-1.png", "Crystalaze-Travel-2.png", "Crystalaze-Travel-3.png"},
     kCoreBox,
     kCoreBox,
     {},
     {From::BelowLeft, From::BelowRight}},
    {{"KillMill-Travel-1.png", "KillMill-Travel-2.png", "KillMill-Travel-3.png", "KillMill-Travel-4.png"},
     kCoreBox,
     kCoreBox,
     {},
     {From::Left, From::Right}},
    {{"Bubblevicious-Open-4.png"}, {-30, -30, 60, 60}, kAnywhere, {}, {From::Left, From::Right}},
    {{"ShellShock-Open-5.png"}, kCoreBox, kCoreBox, {}, {From::Left, From::Right}},
};

// The opaque pixels of one sheet frame, addressed relative to its centre
// with y up (pixel (i, j) from the top-left covers x in [i - w/2, i + 1 - w/2]).
class Picture {
  public:
    Picture(const eng::Texture& texture, const Frame& f) : texture_(texture), f_(f) {}

    [[nodiscard]] bool opaqueAt(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= f_.w || row >= f_.h) return false;
        return texture_.alphaAt(f_.x + column, f_.y + row) > 0;
    }
    [[nodiscard]] float centreX(int column) const { return float(column) + 0.5f - float(f_.w) / 2; }
    [[nodiscard]] float centreY(int row) const { return float(f_.h) / 2 - float(row) - 0.5f; }
    [[nodiscard]] int columnOf(float x) const { return int(std::floor(x + float(f_.w) / 2)); }
    [[nodiscard]] int rowOf(float y) const { return int(std::floor(float(f_.h) / 2 - y)); }
    [[nodiscard]] const Frame& frame() const { return f_; }

  private:
    const eng::Texture& texture_;
    Frame f_;
};

// Does the shot picture, centred at (px, py) and flying along h, cover
// the point (x, y)? Its picture points along its heading.
bool shotCovers(const Picture& shot, float px, float py, Heading h, float x, float y)
{
    const float dx = x - px, dy = y - py;
    const float across = dx * h.y - dy * h.x, along = dx * h.x + dy * h.y;
    return shot.opaqueAt(shot.columnOf(across), shot.rowOf(along));
}

// Flies the shot half a point at a time along h towards `aimPoint` from
// far outside the boss and returns the boss pixels (centres) it touches
// first; empty when it passes without touching.
std::vector<std::pair<float, float>> firstTouch(const Picture& boss, const Picture& shot, Heading h,
                                                std::pair<float, float> aimPoint)
{
    constexpr float kStart = 150, kStep = 0.5f;
    std::vector<std::pair<float, float>> touched;
    for (float d = -kStart; d < kStart && touched.empty(); d += kStep) {
        const float px = aimPoint.first + h.x * d, py = aimPoint.second + h.y * d;
        const int c0 = boss.columnOf(px), r0 = boss.rowOf(py);
        for (int row = r0 - 6; row <= r0 + 6; ++row)
            for (int column = c0 - 6; column <= c0 + 6; ++column)
                if (boss.opaqueAt(column, row) && shotCovers(shot, px, py, h, boss.centreX(column), boss.centreY(row)))
                    touched.emplace_back(boss.centreX(column), boss.centreY(row));
    }
    return touched;
}

// Points spread across the aim box, perpendicular to the heading, kept far
// enough inside that the whole width of the shot meets the box.
std::vector<std::pair<float, float>> aimPoints(const Box& aim, Heading h, float shotHalfWidth)
{
    const float cx = aim.left + aim.width / 2, cy = aim.bottom + aim.height / 2;
    const float ux = h.y, uy = -h.x; // across the flight
    float reach = 1e9f;
    if (std::abs(ux) > 1e-3f) reach = std::min(reach, (aim.width / 2 - shotHalfWidth) / std::abs(ux));
    if (std::abs(uy) > 1e-3f) reach = std::min(reach, (aim.height / 2 - shotHalfWidth) / std::abs(uy));
    std::vector<std::pair<float, float>> points;
    constexpr int kPoints = 7;
    for (int i = 0; i < kPoints; ++i) {
        const float s = reach * (float(i) / float(kPoints - 1) * 2 - 1);
        points.emplace_back(cx + ux * s, cy + uy * s);
    }
    return points;
}

} // namespace

// A shot flying straight up from below a boss, or in from an open side,
// must first touch the boss where it can be hurt: inside the damage box of
// the bosses that have one, outside the armour strips of the others.
TEST(BossPictures, ShotsFromBelowAndTheSidesFirstTouchWhereTheBossCanBeHurt)
{
    const Sheet& s = sheet("en");
    const eng::RefPtr<eng::Texture> texture = eng::Texture::createFromFile((assetDir() / s.texture).string());
    ASSERT_TRUE(texture);
    const auto shotFrame = s.frames.find("Shuttle-Weapon-1.png");
    ASSERT_NE(shotFrame, s.frames.end());
    const Picture shot(*texture, shotFrame->second);
    const float shotHalfWidth = float(shotFrame->second.w) / 2;
    for (const Target& target : kTargets)
        for (const std::string& name : target.frames) {
            SCOPED_TRACE(name);
            const auto it = s.frames.find(name);
            ASSERT_NE(it, s.frames.end());
            const Picture boss(*texture, it->second);
            std::vector<From> approaches{From::Below};
            approaches.insert(approaches.end(), target.sides.begin(), target.sides.end());
            for (const From from : approaches) {
                const Heading h = headingOf(from);
                for (const auto& point : aimPoints(target.aim, h, shotHalfWidth)) {
                    SCOPED_TRACE(::testing::Message() << "from " << int(from) << " aimed at (" << point.first << ", "
                                                      << point.second << ")");
                    const auto touched = firstTouch(boss, shot, h, point);
                    ASSERT_FALSE(touched.empty()) << "the shot flies through the boss";
                    for (const auto& [x, y] : touched) {
                        EXPECT_TRUE(target.hurt.holds(x, y)) << "first touch at (" << x << ", " << y << ")";
                        for (const Box& strip : target.denied)
                            EXPECT_FALSE(strip.holds(x, y)) << "first touch on armour at (" << x << ", " << y << ")";
                    }
                }
            }
        }
}

TEST(SpriteSheets, FramesHaveNoSoftEdges)
{
    // Collision tests read each frame's alpha: only the never-collided shine may be soft.
    const Sheet& s = sheet("en");
    const eng::RefPtr<eng::Texture> texture = eng::Texture::createFromFile((assetDir() / s.texture).string());
    ASSERT_TRUE(texture);
    for (const auto& [name, f] : s.frames) {
        if (name == "Quadac-Shine.png") continue;
        int soft = 0;
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x) {
                const std::uint8_t a = texture->alphaAt(x, y);
                soft += (a != 0 && a != 255) ? 1 : 0;
            }
        EXPECT_EQ(soft, 0) << name;
    }
}
