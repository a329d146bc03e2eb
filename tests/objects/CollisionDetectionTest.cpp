// The pixel test against the reference that really draws both sprites into
// a render target and reads the pixels back.
#include "ReferenceCollision.h"

#include "support/GameTestFixture.h"

#include "objects/CollisionDetection.h"
#include "objects/GameCharacter.h"
#include "render/Texture.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

class Piece : public GameCharacter {
  public:
    static eng::RefPtr<Piece> create() { return eng::createWithInit<Piece>(); }
};

// A 128 x 64 sheet of 32 x 32 frames (origin top-left):
//   (0, 0) disc          (32, 0) ring           (64, 0) checkerboard   (96, 0) solid square
//   (0, 32) faint disc   (32, 32) blue square   (64, 32) diagonal bar  (96, 32) corner dot
// Colours vary per pixel so that some pixels are visible in one channel only.
eng::RefPtr<eng::Texture> makeSheet()
{
    constexpr int kW = 128, kH = 64;
    std::vector<std::uint8_t> px(std::size_t(kW) * kH * 4, 0);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = &px[(std::size_t(y) * kW + std::size_t(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16;
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto shade = std::uint8_t(40 + (x * 7 + y * 3) % 200);
            if (d < 15) set(x, y, shade, 80, std::uint8_t(255 - shade), 255);
            if (d > 11 && d < 15) set(32 + x, y, 200, 10, 200, 255);
            if ((x + y) % 2 == 0) set(64 + x, y, 255, 255, 255, 255);
            set(96 + x, y, std::uint8_t(x * 8), 0, std::uint8_t(y * 8), 255);
            if (d < 15) set(x, 32 + y, 255, 255, 255, std::uint8_t(1 + (x * 9 + y * 5) % 255));
            set(32 + x, 32 + y, 0, 0, 255, 255);
            if (std::abs(x - y) <= 1) set(64 + x, 32 + y, 180, 180, 180, 255);
            if (x >= 28 && y >= 28) set(96 + x, 32 + y, 255, 255, 255, 255);
        }
    }
    return eng::Texture::createFromPixels(kW, kH, std::move(px));
}

eng::Rect frameRect(int index) { return {{float(index % 4) * 32, float(index / 4) * 32}, {32, 32}}; }

constexpr int kDisc = 0, kRing = 1, kChecker = 2, kSquare = 3, kFaintDisc = 4, kBlueSquare = 5, kBar = 6,
              kCornerDot = 7;

class CollisionDetectionTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        sheet = makeSheet();
        target = eng::RenderTarget::create(400, 300);
    }

    eng::RefPtr<Piece> piece(int frame, eng::Vec2 position, float rotation = 0, float scale = 1)
    {
        eng::RefPtr<Piece> p = Piece::create();
        p->setTexture(sheet.get());
        p->setTextureRect(frameRect(frame));
        p->setPosition(position);
        p->setRotation(rotation);
        p->setScale(scale);
        return p;
    }

    bool fast(GameCharacter* a, GameCharacter* b, bool pixelPerfect = true)
    {
        return CollisionDetection::GetInstance()->areTheSpritesColliding(a, b, pixelPerfect, target.get());
    }

    eng::RefPtr<eng::Texture> sheet;
    eng::RefPtr<eng::RenderTarget> target;
};

TEST_F(CollisionDetectionTest, BoxesThatMeetWithoutVisiblePixelsInCommonDoNotCollide)
{
    // Two discs whose boxes overlap by an 8 x 8 corner: the corners are transparent.
    auto a = piece(kDisc, {100, 100});
    auto b = piece(kDisc, {124, 124});
    EXPECT_FALSE(drawnCollision(a.get(), b.get(), true, target.get()));
    EXPECT_FALSE(fast(a.get(), b.get()));
    // Without the pixel test the meeting boxes are enough.
    EXPECT_TRUE(fast(a.get(), b.get(), false));
    // Moved closer, the discs overlap.
    b->setPosition({118, 118});
    EXPECT_TRUE(drawnCollision(a.get(), b.get(), true, target.get()));
    EXPECT_TRUE(fast(a.get(), b.get()));
}

TEST_F(CollisionDetectionTest, OnlyTheSecondObjectsDeathOrEmptyTankRulesOutAHit)
{
    auto a = piece(kSquare, {100, 100});
    auto b = piece(kSquare, {110, 105});
    ASSERT_TRUE(fast(a.get(), b.get()));
    for (const CharacterStates state : {kStateDead, kStateOutOfFuel}) {
        b->setCharacterState(state);
        EXPECT_FALSE(fast(a.get(), b.get())) << state;
        EXPECT_FALSE(fast(a.get(), b.get(), false)) << state;
        b->setCharacterState(kStateIdle);
        a->setCharacterState(state);
        EXPECT_TRUE(fast(a.get(), b.get())) << state;
        a->setCharacterState(kStateIdle);
    }
}

TEST_F(CollisionDetectionTest, BoxesApartNeverCollide)
{
    auto a = piece(kSquare, {100, 100});
    auto b = piece(kSquare, {140, 100});
    EXPECT_FALSE(fast(a.get(), b.get(), false));
    EXPECT_FALSE(fast(a.get(), b.get()));
}

TEST_F(CollisionDetectionTest, RotatedAndScaledSpritesMeetWhereTheirPixelsDo)
{
    struct Case {
        const char* name;
        int frameA;
        eng::Vec2 posA;
        float rotA, scaleA;
        int frameB;
        eng::Vec2 posB;
        float rotB, scaleB;
        bool expected;
    };
    const Case cases[] = {
        // The bar runs corner to corner; turned by 90 degrees it crosses itself.
        {"crossed bars", kBar, {150, 150}, 0, 2, kBar, {150, 150}, 90, 2, true},
        // Turned by 45 degrees the bar stands upright; its box reaches the dot's box, not the dot.
        {"turned bar misses dot", kBar, {150, 150}, 45, 1, kCornerDot, {150, 178}, 0, 1, false},
        // Tripled, the corner dot reaches into the disc.
        {"scaled dot reaches disc", kCornerDot, {100, 160}, 0, 3, kDisc, {155, 105}, 0, 1, true},
        {"scaled dot short of disc", kCornerDot, {100, 160}, 0, 3, kDisc, {160, 100}, 0, 1, false},
        {"half-size ring inside ring", kRing, {150, 150}, 30, 0.5f, kRing, {150, 150}, 0, 1, false},
        {"ring over ring", kRing, {150, 150}, 30, 1, kRing, {152, 150}, 0, 1, true},
    };
    for (const Case& c : cases) {
        auto a = piece(c.frameA, c.posA, c.rotA, c.scaleA);
        auto b = piece(c.frameB, c.posB, c.rotB, c.scaleB);
        EXPECT_EQ(drawnCollision(a.get(), b.get(), true, target.get()), c.expected) << c.name;
        EXPECT_EQ(fast(a.get(), b.get()), c.expected) << c.name;
    }
}

TEST_F(CollisionDetectionTest, AnObjectShowingNoRedCannotBeTheFirstOfAPair)
{
    // The first object is drawn into the red channel: a pure blue picture
    // leaves nothing there, while as the second object it hits.
    auto blue = piece(kBlueSquare, {100, 100});
    auto square = piece(kSquare, {105, 100});
    EXPECT_FALSE(drawnCollision(blue.get(), square.get(), true, target.get()));
    EXPECT_FALSE(fast(blue.get(), square.get()));
    EXPECT_TRUE(fast(square.get(), blue.get()));
}

TEST_F(CollisionDetectionTest, ChildrenAreDrawnWithTheirParent)
{
    // The boxes meet in a corner where the disc shows nothing.
    auto a = piece(kDisc, {100, 100});
    auto b = piece(kSquare, {130, 125});
    EXPECT_FALSE(drawnCollision(a.get(), b.get(), true, target.get()));
    EXPECT_FALSE(fast(a.get(), b.get()));
    // A child square of the disc covers that corner, above or below its parent.
    for (const int z : {1, -1}) {
        eng::RefPtr<Piece> arm = piece(kSquare, {40, 16});
        a->addChild(arm.get(), z);
        EXPECT_TRUE(drawnCollision(a.get(), b.get(), true, target.get())) << z;
        EXPECT_TRUE(fast(a.get(), b.get())) << z;
        arm->setVisible(false);
        EXPECT_FALSE(drawnCollision(a.get(), b.get(), true, target.get())) << z;
        EXPECT_FALSE(fast(a.get(), b.get())) << z;
        a->removeAllChildren();
    }
}

TEST_F(CollisionDetectionTest, AgreesWithTheDrawnReferenceOnRandomPairs)
{
    std::mt19937 rng(12345);
    const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
    const auto dress = [&](Piece& p) {
        p.setTextureRect(frameRect(int(rng() % 8)));
        p.setRotation(chance(30) ? float(rng() % 4) * 90 : uniform(0, 360));
        p.setScaleX(chance(50) ? 1 : uniform(0.4f, 2.5f) * (chance(15) ? -1.0f : 1.0f));
        p.setScaleY(chance(50) ? p.getScaleX() : uniform(0.4f, 2.5f));
        p.setFlipX(chance(20));
        p.setFlipY(chance(20));
        if (chance(15)) p.setOpacity(std::uint8_t(rng() % 256));
        if (chance(10)) p.setColor({std::uint8_t(rng() % 256), std::uint8_t(rng() % 256), std::uint8_t(rng() % 256)});
        if (chance(10)) p.setAnchorPoint({uniform(0, 1), uniform(0, 1)});
        if (chance(15)) {
            eng::RefPtr<Piece> child = piece(int(rng() % 8), {uniform(-10, 40), uniform(-10, 40)}, uniform(0, 360));
            if (chance(30)) child->setOpacity(std::uint8_t(rng() % 256));
            p.setCascadeOpacityEnabled(chance(50));
            p.addChild(child.get(), chance(50) ? -1 : 1);
        }
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
        auto a = piece(0, {uniform(-20, 420), uniform(-20, 320)});
        auto b = piece(0, a->getPosition() + eng::Vec2{uniform(-40, 40), uniform(-40, 40)});
        dress(*a);
        dress(*b);
        const bool expected = drawnCollision(a.get(), b.get(), true, target.get());
        ASSERT_EQ(fast(a.get(), b.get()), expected)
            << "pair " << i << ": a at (" << a->getPosition().x << ", " << a->getPosition().y << ") rotation "
            << a->getRotation() << ", b at (" << b->getPosition().x << ", " << b->getPosition().y << ") rotation "
            << b->getRotation();
        (expected ? hits : misses)++;
    }
    // The mix must hold both answers in numbers, or the comparison says little.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
}

// Each object keeps what it worked out for one test until it looks
// different: every change that alters what it draws must show in the next
// test, whichever of the pair changed.
TEST_F(CollisionDetectionTest, WhatAnObjectKeptBetweenTestsFollowsEveryChangeToIt)
{
    struct Change {
        const char* name;
        void (*apply)(Piece& p);
        bool hitWhenAChanged, hitWhenBChanged;
    };
    const Change changes[] = {
        {"moved",
         [](Piece& p) {
             p.setPosition(p.getPosition() + eng::Vec2{0, 40});
         },
         false, false},
        {"scaled down", [](Piece& p) { p.setScale(0.25f); }, false, false},
        // The dot sits in the frame's lower right corner; flipped, in its lower left.
        {"other frame", [](Piece& p) { p.setTextureRect(frameRect(kCornerDot)); }, true, false},
        {"other frame, flipped",
         [](Piece& p) {
             p.setTextureRect(frameRect(kCornerDot));
             p.setFlipX(true);
         },
         false, true},
        {"faded out", [](Piece& p) { p.setOpacity(0); }, false, false},
        {"tinted green",
         [](Piece& p) {
             p.setColor({0, 255, 0});
         },
         false, false},
        {"hidden", [](Piece& p) { p.setVisible(false); }, false, false},
        {"other picture",
         [](Piece& p) {
             p.setTexture(eng::Texture::createFromPixels(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)).get());
         },
         false, false},
    };
    for (const Change& change : changes) {
        for (const bool changeA : {true, false}) {
            auto a = piece(kSquare, {100, 100});
            auto b = piece(kSquare, {120, 100});
            ASSERT_TRUE(fast(a.get(), b.get())) << change.name;
            change.apply(changeA ? *a : *b);
            const bool expected = changeA ? change.hitWhenAChanged : change.hitWhenBChanged;
            EXPECT_EQ(drawnCollision(a.get(), b.get(), true, target.get()), expected)
                << change.name << (changeA ? " (a)" : " (b)");
            EXPECT_EQ(fast(a.get(), b.get()), expected) << change.name << (changeA ? " (a)" : " (b)");
        }
    }
    // A smaller target leaves out what lies beyond its edge.
    auto a = piece(kSquare, {100, 100});
    auto b = piece(kSquare, {120, 100});
    ASSERT_TRUE(fast(a.get(), b.get()));
    target = eng::RenderTarget::create(100, 100);
    EXPECT_FALSE(drawnCollision(a.get(), b.get(), true, target.get()));
    EXPECT_FALSE(fast(a.get(), b.get()));
}

// One first object, unchanged, tested in turn against a small square swept
// over it and around it: each test examines another part of the first
// object's rows, some within what an earlier test worked out and some
// beyond it. The sweep runs again after the first object has moved.
TEST_F(CollisionDetectionTest, AnUnchangedObjectAnswersEveryPartOfItselfAskedForInTurn)
{
    auto a = piece(kRing, {100, 100}, 20);
    auto b = piece(kSquare, {0, 0}, 0, 0.25f);
    int hits = 0, misses = 0;
    for (const eng::Vec2 at : {eng::Vec2{100, 100}, eng::Vec2{103, 97}}) {
        a->setPosition(at);
        for (int pass = 0; pass < 2; ++pass) {
            for (float dy = -22; dy <= 22; dy += 5) {
                for (float dx = -22; dx <= 22; dx += 3) {
                    b->setPosition(at + eng::Vec2{dx, dy});
                    const bool drawn = drawnCollision(a.get(), b.get(), true, target.get());
                    ASSERT_EQ(fast(a.get(), b.get()), drawn) << "at " << dx << ", " << dy << " pass " << pass;
                    (drawn ? hits : misses) += 1;
                }
            }
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

TEST_F(CollisionDetectionTest, WithoutATargetThePixelTestFindsNothing)
{
    auto a = piece(kSquare, {100, 100});
    auto b = piece(kSquare, {110, 100});
    EXPECT_FALSE(CollisionDetection::GetInstance()->areTheSpritesColliding(a.get(), b.get(), true, nullptr));
    EXPECT_TRUE(CollisionDetection::GetInstance()->areTheSpritesColliding(a.get(), b.get(), false, nullptr));
}

TEST(CollisionRectTest, ExaminedRectangleFollowsTheEdgeRules)
{
    struct Case {
        eng::Rect a, b;
        CollisionRect expected;
    };
    const Case cases[] = {
        // a left of b: from b's left edge to a's right edge.
        {{{0, 0}, {20, 20}}, {{10, 5}, {20, 20}}, {10, 5, 10, 15}},
        // a right of b: still from b's left edge, to a's right edge (wider than the overlap).
        {{{10, 5}, {20, 20}}, {{0, 0}, {20, 20}}, {0, 5, 30, 15}},
        // b's top below a's top: from a's bottom to b's top.
        {{{0, 10}, {20, 20}}, {{5, 0}, {20, 20}}, {5, 10, 15, 10}},
        // Negative edges clamp to 0; the right and top edges round up.
        {{{-7.5f, -3.2f}, {20, 20}}, {{-2.7f, -1.9f}, {20, 20}}, {0, 0, 13, 17}},
        // A shot whose right edge is a whole pixel keeps its last column (100).
        {{{97, 94.5f}, {4, 7}}, {{84.25f, 84}, {32, 32}}, {84, 84, 17, 18}},
    };
    for (const Case& c : cases) {
        const CollisionRect r = CollisionDetection::examinedRect(c.a, c.b, 1);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

} // namespace

// Only every fourth pixel of the examined rectangle is looked at, so a shot
// narrower than four pixels could pass straight through an enemy at some
// horizontal positions. Every shot picture is wide enough to be seen
// wherever it overlaps a body.
TEST_F(CollisionDetectionTest, ShotsInsideABodyAreSeenAtEveryHorizontalPosition)
{
    for (const char* shot : {"Shuttle-Weapon-1.png", "Shuttle-Weapon-2.png", "Cobolt-WeaponA-1.png",
                             "Insectidroid-WeaponB-1.png", "Brainchild-WeaponA-1.png", "Mechganic-WeaponA-1.png"}) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(shot);
        ASSERT_NE(frame, nullptr) << shot;
        auto body = piece(kSquare, {100.25f, 100});
        for (int step = 0; step < 16; ++step) {
            eng::RefPtr<Piece> s = Piece::create();
            s->setDisplayFrame(frame);
            s->setPosition({96.0f + float(step) * 0.5f, 98});
            EXPECT_TRUE(fast(body.get(), s.get())) << shot << " at x " << s->getPosition().x;
            EXPECT_TRUE(fast(s.get(), body.get())) << shot << " at x " << s->getPosition().x;
        }
    }
}
