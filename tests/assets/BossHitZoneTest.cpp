#include "AssetTestSupport.h"

#include "render/Texture.h"

#include <gtest/gtest.h>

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
