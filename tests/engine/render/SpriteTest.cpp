/*
 * Checks what sprites show by drawing them into a small render target and looking at two opposite
 * corners. quarters supplies a picture with a different colour in each corner, so a flip or a
 * wrong texture rectangle changes what corners returns. The remaining tests cover null arguments,
 * the frame list of an animation, and a batch node that loads its picture by name from the
 * fixture's temporary folder.
 */
#include "RenderFixtures.h"

#include "render/Animation.h"
#include "render/RenderTarget.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"

#include <algorithm>

namespace {

using eng::Color4B;
using eng::Rect;
using eng::RefPtr;
using eng::Sprite;
using eng::SpriteFrame;

// 4 x 2: top row red then green halves, bottom row blue then white.
RefPtr<eng::Texture> quarters()
{
    return rendertest::makeTexture(4, 2, [](int x, int y) {
        if (y == 0) return x < 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x < 2 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255};
    });
}

// Colour at the bottom-left and top-right pixels of a sprite drawn at the
// target's origin.
std::pair<Color4B, Color4B> corners(Sprite* sprite)
{
    // This changes the caller's sprite for good, so check the anchor before calling. Sprites
    // larger than the 8 x 8 target would have their top-right corner cut off.
    sprite->setAnchorPoint({0, 0});
    const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(8, 8);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(sprite);
    std::vector<std::uint8_t> out;
    const eng::Size size = sprite->getContentSize();
    target->readPixels(0, 0, 8, 8, out);
    // An empty sprite of size 0 would give index -1, which pixelAt would turn into a huge offset;
    // the clamp makes it read pixel (0, 0) instead.
    const int right = std::max(int(size.width) - 1, 0), top = std::max(int(size.height) - 1, 0);
    return {rendertest::pixelAt(out, 8, 0, 0), rendertest::pixelAt(out, 8, right, top)};
}

TEST(SpriteTest, FlipsMirrorThePicture)
{
    constexpr Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    struct Case {
        bool flipX, flipY;
        Color4B bottomLeft, topRight;
    };
    // Unflipped, the bottom row is blue, white and the top row red, green. Flipping x brings white
    // to the bottom-left and red to the top-right; flipping y brings red down and white up.
    for (const Case c : {Case{false, false, blue, green}, Case{true, false, white, red}, Case{false, true, red, white},
                         Case{true, true, green, blue}}) {
        const RefPtr<Sprite> s = Sprite::createWithTexture(quarters().get());
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        const auto [bottomLeft, topRight] = corners(s.get());
        EXPECT_EQ(bottomLeft, c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(topRight, c.topRight) << c.flipX << c.flipY;
    }
}

TEST(SpriteTest, DisplayFrameBringsItsTextureAndRectangle)
{
    const RefPtr<eng::Texture> texture = quarters();
    const RefPtr<SpriteFrame> right = SpriteFrame::create(texture.get(), {{2, 0}, {2, 2}}, "right");
    // The 5 x 5 start differs from the 2 x 2 frame, so a size left over from the old texture would
    // be noticed.
    const RefPtr<Sprite> s = Sprite::createWithTexture(rendertest::solidTexture(5, 5, {}).get());
    EXPECT_EQ(s->getContentSize(), (eng::Size{5, 5}));
    EXPECT_EQ(s->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));

    s->setDisplayFrame(right.get());
    EXPECT_TRUE(s->isFrameDisplayed(right.get()));
    EXPECT_EQ(s->getTexture(), texture.get());
    EXPECT_EQ(s->getTextureRect(), (Rect{{2, 0}, {2, 2}}));
    EXPECT_EQ(s->getContentSize(), (eng::Size{2, 2}));
    EXPECT_EQ(corners(s.get()).second, (Color4B{0, 255, 0, 255}));

    s->setDisplayFrame(nullptr); // a missing frame changes nothing
    EXPECT_TRUE(s->isFrameDisplayed(right.get()));
}

TEST(SpriteTest, FactoriesRefuseMissingPictures)
{
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(SpriteFrame::create(nullptr, {}));
    const RefPtr<Sprite> empty = Sprite::create();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(corners(empty.get()).first.a, 0); // draws nothing, and does not crash
}

TEST(SpriteTest, AnimationKeepsItsFramesInOrder)
{
    const RefPtr<eng::Texture> texture = quarters();
    const RefPtr<SpriteFrame> a = SpriteFrame::create(texture.get(), {{0, 0}, {2, 2}});
    const RefPtr<SpriteFrame> b = SpriteFrame::create(texture.get(), {{2, 0}, {2, 2}});
    // Frame a is listed twice and both entries count, while the null added next is dropped: 3
    // frames of 0.25 s last 0.75 s, where a counted null would make it 1 s.
    const RefPtr<eng::Animation> animation = eng::Animation::createWithSpriteFrames({a, b, a}, 0.25f);
    animation->addSpriteFrame(nullptr);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getFrames()[1], b);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75f);
    EXPECT_EQ(animation->getLoops(), 1u);
}

// The fixture makes its folder the only search path and empties the texture cache around each
// test, so the picture names below resolve to files written by the test itself.
class SpriteBatchNodeTest : public rendertest::AssetFolderTest {};

TEST_F(SpriteBatchNodeTest, LoadsItsTextureAndDrawsItsChildren)
{
    writePicture("batch.png", 2, 2, [](int, int) { return Color4B{255, 0, 0, 255}; });
    EXPECT_FALSE(eng::SpriteBatchNode::create("absent.png"));
    const RefPtr<eng::SpriteBatchNode> batch = eng::SpriteBatchNode::create("batch.png", 3);
    ASSERT_TRUE(batch);
    ASSERT_NE(batch->getTexture(), nullptr);
    // Five sprites 2 pixels wide at x = 0, 2, 4, 6 and 8 fill the 10 columns exactly. If the
    // capacity of 3 were a limit, columns 6..9 would stay empty and fail the check at the end.
    for (int i = 0; i < 5; ++i) { // more children than the capacity hint
        const RefPtr<Sprite> s = Sprite::createWithTexture(batch->getTexture());
        s->setAnchorPoint({0, 0});
        s->setPosition(float(2 * i), 0);
        batch->addChild(s.get());
    }
    const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(10, 2);
    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(batch.get());
    std::vector<std::uint8_t> out;
    target->readPixels(0, 0, 10, 1, out);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(rendertest::pixelAt(out, 10, x, 0).r, 255) << x;
}

} // namespace
