/*
 * Draws small sprites into off-screen render targets and compares the pixels read back with values
 * worked out in the tests. The usual path is create, clear, draw a node, then read, and reading
 * works while drawing is still open, without a call to end. targetPixel fetches a single pixel;
 * tests that need an area call readPixels themselves and index the buffer. Rows read from a target
 * run upwards from the bottom, while texture pixels run downwards from the top, so comparing the
 * two means turning y over.
 */
#include "RenderFixtures.h"

#include "core/Node.h"
#include "render/RenderTarget.h"
#include "render/Sprite.h"

#include <cmath>
#include <vector>

namespace {

using eng::Color4B;
using eng::RefPtr;
using eng::RenderTarget;
using eng::Sprite;
using rendertest::solidTexture;

// RGBA of target pixel (x, y) counted from the bottom-left.
Color4B targetPixel(const RenderTarget& target, int x, int y)
{
    std::vector<std::uint8_t> out;
    // A 1 x 1 read gives four bytes even for a pixel outside the target, where they are zero, so
    // the indexing below holds for such coordinates too.
    target.readPixels(x, y, 1, 1, out);
    return {out[0], out[1], out[2], out[3]};
}

// With the default anchor of (0, 0), position is the sprite's bottom-left corner, so expected
// pixels can be read straight off the arguments. A new sprite is anchored at its middle, which is
// why the anchor is set here.
RefPtr<Sprite> solidSprite(int w, int h, Color4B colour, eng::Vec2 position, eng::Vec2 anchor = {0, 0})
{
    RefPtr<Sprite> s = Sprite::createWithTexture(solidTexture(w, h, colour).get());
    s->setAnchorPoint(anchor);
    s->setPosition(position);
    return s;
}

// Counting near edges but not far ones lets quads that share an edge cover each pixel centre on it
// once, with no gap and no double blending.
TEST(RenderTargetTest, CoversPixelsWhoseCentresLieInTheHalfOpenQuad)
{
    // A 4 x 4 quad from (1.5, 1.5) to (5.5, 5.5): centres 1.5 .. 4.5 are in,
    // the centre 5.5 on the far edges is out.
    const RefPtr<RenderTarget> target = RenderTarget::create(8, 8);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(solidSprite(4, 4, {255, 255, 255, 255}, {1.5f, 1.5f}).get());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(targetPixel(*target, x, y).a, inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(RenderTargetTest, TransformedSpriteMatchesTheInverseMappedTexelOfEachPixelCentre)
{
    // Every texel has its own colour, so both coverage and sampling show.
    const RefPtr<eng::Texture> texture = rendertest::makeTexture(5, 3, [](int x, int y) {
        // Red runs from 10 to 170 over the five columns and green from 10 to 130 over the three
        // rows, so the values fit a byte and never equal the cleared background.
        return Color4B{std::uint8_t(40 * x + 10), std::uint8_t(60 * y + 10), 99, 255};
    });
    const RefPtr<eng::Node> parent = eng::Node::create();
    // The turned parent, uneven scales, negative y scale and off-centre anchor are combined so
    // that transforms applied in the wrong order shift or mirror the texels and show up as wrong
    // colours.
    parent->setPosition(3, 4);
    parent->setRotation(-10);
    parent->setScale(1.2f);
    const RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0.3f, 0.7f});
    sprite->setScaleX(2.5f);
    sprite->setScaleY(-1.5f);
    sprite->setRotation(33);
    sprite->setPosition(20.25f, 17.5f);
    parent->addChild(sprite.get());

    const RefPtr<RenderTarget> target = RenderTarget::create(48, 48);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(parent.get());

    int covered = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // The parent is drawn as the root, so world coordinates are target coordinates. Adding
            // 0.5 moves from the pixel's corner to its centre, and the result is in texels of the
            // unscaled 5 x 3 sprite.
            const eng::Vec2 p = sprite->convertToNodeSpace({float(x) + 0.5f, float(y) + 0.5f});
            // Centres within rounding distance of an edge may fall either way.
            const float edge = std::min({std::fabs(p.x), std::fabs(p.x - 5), std::fabs(p.y), std::fabs(p.y - 3)});
            if (edge < 1e-3f) continue;
            const bool inside = p.x > 0 && p.x < 5 && p.y > 0 && p.y < 3;
            Color4B expected{};
            if (inside) {
                // Node y grows upwards but texture rows count from the top: p.y = 0.4 picks row 2,
                // the bottom one, and p.y = 2.6 picks row 0.
                expected = rendertest::pixelAt(texture->getPixels(), 5, int(p.x), 2 - int(p.y));
                ++covered;
            }
            ASSERT_EQ(targetPixel(*target, x, y), expected) << "pixel " << x << "," << y;
        }
    }
    // The area is 5 x 3, times 2.5 x 1.5 from the sprite, times 1.2 x 1.2 from the parent, which
    // makes 81. Without this check a sprite lying outside the target would pass, since every pixel
    // would rightly be empty.
    EXPECT_GT(covered, 60); // the sprite (about 81 pixels) really was in view
}

TEST(RenderTargetTest, ColourMasksKeepEachDrawInItsOwnChannels)
{
    // Yellow drawn into red + alpha, cyan into blue + alpha: green is never written.
    const RefPtr<RenderTarget> target = RenderTarget::create(8, 8);
    target->beginWithClear({0, 0, 0, 0});
    target->setColorMask(true, false, false, true);
    target->drawNode(solidSprite(4, 4, {255, 255, 0, 255}, {1, 1}).get());
    // The quads cover pixels 1..4 and 3..6, so they overlap at 3..4. Cyan has no red, so without
    // the mask this opaque draw would wipe out the red already there.
    target->setColorMask(false, false, true, true);
    target->drawNode(solidSprite(4, 4, {0, 255, 255, 255}, {3, 3}).get());
    target->setColorMask(true, true, true, true);

    std::vector<std::uint8_t> out;
    target->readPixels(0, 0, 8, 8, out);
    target->end();
    const auto at = [&out](int x, int y) {
        const std::size_t i = (std::size_t(y) * 8 + std::size_t(x)) * 4;
        return Color4B{out[i], out[i + 1], out[i + 2], out[i + 3]};
    };
    EXPECT_EQ(at(1, 1), (Color4B{255, 0, 0, 255}));   // first only
    EXPECT_EQ(at(3, 3), (Color4B{255, 0, 255, 255})); // both
    EXPECT_EQ(at(6, 6), (Color4B{0, 0, 255, 255}));   // second only
    EXPECT_EQ(at(0, 7), (Color4B{0, 0, 0, 0}));
}

TEST(RenderTargetTest, ReadsRowsFromTheBottomAndZeroOutside)
{
    const RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    target->beginWithClear({10, 20, 30, 40});
    target->drawNode(solidSprite(1, 1, {255, 0, 0, 255}, {0, 0}).get());
    target->drawNode(solidSprite(1, 1, {0, 255, 0, 255}, {3, 3}).get());

    std::vector<std::uint8_t> out;
    // The block starts one pixel outside the corner, so its row 0 and column 0 are outside the
    // target and target pixel (0, 0) lands at (1, 1) of the buffer. pixelAt's y counts upwards
    // here because the rows do.
    target->readPixels(-1, -1, 3, 3, out);
    ASSERT_EQ(out.size(), 36u);
    EXPECT_EQ(rendertest::pixelAt(out, 3, 0, 0), (Color4B{0, 0, 0, 0}));     // (-1, -1)
    EXPECT_EQ(rendertest::pixelAt(out, 3, 1, 1), (Color4B{255, 0, 0, 255})); // (0, 0)
    EXPECT_EQ(rendertest::pixelAt(out, 3, 2, 1), (Color4B{10, 20, 30, 40})); // (1, 0)
    EXPECT_EQ(rendertest::pixelAt(out, 3, 1, 2), (Color4B{10, 20, 30, 40})); // (0, 1)

    target->readPixels(3, 3, 2, 2, out);
    EXPECT_EQ(rendertest::pixelAt(out, 2, 0, 0), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(rendertest::pixelAt(out, 2, 1, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(rendertest::pixelAt(out, 2, 0, 1), (Color4B{0, 0, 0, 0}));

    // An area without width must empty the vector, which still holds the 16 bytes of the read
    // before.
    target->readPixels(0, 0, 0, 5, out);
    EXPECT_TRUE(out.empty());
}

// A target starts all zero, whether it is read untouched or drawn into
// without a clear first.
TEST(RenderTargetTest, StartsTransparentBlackWithoutAClear)
{
    std::vector<std::uint8_t> out;
    const RefPtr<RenderTarget> untouched = RenderTarget::create(3, 2);
    untouched->readPixels(0, 0, 3, 2, out);
    EXPECT_EQ(out, std::vector<std::uint8_t>(24, 0));

    const RefPtr<RenderTarget> drawn = RenderTarget::create(3, 2);
    drawn->drawNode(solidSprite(1, 1, {255, 0, 0, 255}, {1, 0}).get());
    drawn->readPixels(0, 0, 3, 2, out);
    EXPECT_EQ(rendertest::pixelAt(out, 3, 1, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(rendertest::pixelAt(out, 3, 0, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(rendertest::pixelAt(out, 3, 2, 1), (Color4B{0, 0, 0, 0}));
}

TEST(RenderTargetTest, ClearFillsEveryChannelWhateverTheMask)
{
    const RefPtr<RenderTarget> target = RenderTarget::create(2, 2);
    target->setColorMask(false, false, false, false);
    // A clear that obeyed the mask would leave the zeros the target starts with.
    target->beginWithClear({1, 2, 3, 4});
    EXPECT_EQ(targetPixel(*target, 1, 1), (Color4B{1, 2, 3, 4}));
}

TEST(RenderTargetTest, BlendsWithOpacityAndTint)
{
    struct Case {
        Color4B texel;
        std::uint8_t opacity;
        eng::Color3B tint;
        Color4B clear;
        Color4B expected;
    };
    // Texel colour is scaled by tint, then weighted by texel alpha times opacity, and the rest of
    // the weight goes to what was there. Opacity 102 is 0.4, so white over black gives 102, and
    // alpha stays at 102 + 153 = 255. Tint 128 turns 50 into 25. Red at alpha 128 over blue gives
    // 128 red and 127 blue; over a transparent target it leaves (128, 0, 0, 128), so the stored
    // colour is already multiplied by alpha.
    const Case cases[] = {
        {{255, 255, 255, 255}, 255, {255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}},
        {{255, 255, 255, 255}, 102, {255, 255, 255}, {0, 0, 0, 255}, {102, 102, 102, 255}},
        {{200, 100, 50, 255}, 255, {255, 0, 128}, {0, 0, 0, 255}, {200, 0, 25, 255}},
        {{255, 0, 0, 128}, 255, {255, 255, 255}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {{255, 0, 0, 128}, 255, {255, 255, 255}, {0, 0, 0, 0}, {128, 0, 0, 128}},
        {{255, 0, 0, 0}, 255, {255, 255, 255}, {9, 9, 9, 9}, {9, 9, 9, 9}},
        {{255, 0, 0, 255}, 0, {255, 255, 255}, {9, 9, 9, 9}, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        const RefPtr<RenderTarget> target = RenderTarget::create(2, 2);
        target->beginWithClear(c.clear);
        const RefPtr<Sprite> s = solidSprite(2, 2, c.texel, {0, 0});
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        target->drawNode(s.get());
        EXPECT_EQ(targetPixel(*target, 0, 0), c.expected) << int(c.opacity) << " tint " << int(c.tint.g);
    }
}

TEST(RenderTargetTest, InvisibleNodesAndRefusedSizesDrawNothing)
{
    const RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    target->beginWithClear({0, 0, 0, 0});
    const RefPtr<Sprite> hidden = solidSprite(4, 4, {255, 255, 255, 255}, {0, 0});
    hidden->setVisible(false);
    target->drawNode(hidden.get());
    target->drawNode(nullptr);
    EXPECT_EQ(targetPixel(*target, 1, 1).a, 0);

    // Zero, negative and oversized dimensions give a null reference, so callers have to test the
    // result before using it.
    EXPECT_FALSE(RenderTarget::create(0, 4));
    EXPECT_FALSE(RenderTarget::create(4, -1));
    EXPECT_FALSE(RenderTarget::create(100000, 4));
}

} // namespace
