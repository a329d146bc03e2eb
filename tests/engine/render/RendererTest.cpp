#include "RenderFixtures.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "render/FrameLayout.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/WindowFit.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

namespace {

using eng::Color4B;
using eng::RefPtr;
using eng::Sprite;
using rendertest::solidTexture;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The output pixel showing world point (x, y) (window pixels, y up).
Color4B shownAt(const std::vector<std::uint8_t>& frame, int w, int h, float x, float y)
{
    // Turns an upward y into a row counted from the top: with h = 48, y = 15.5 is row 47 - 15 =
    // 32.
    return rendertest::pixelAt(frame, w, int(std::floor(x)), h - 1 - int(std::floor(y)));
}

RefPtr<Sprite> addSprite(eng::Node* parent, const RefPtr<eng::Texture>& texture, eng::Vec2 position)
{
    RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
    s->setPosition(position);
    parent->addChild(s.get());
    return s;
}

// A scene built while the window had this size (the director's window size
// is put back afterwards).
RefPtr<eng::Scene> sceneBuiltFor(int width, int height)
{
    eng::Director& director = eng::Director::instance();
    const eng::Size before = director.getWinSizeInPixels();
    director.setWinSizeInPixels({float(width), float(height)});
    RefPtr<eng::Scene> scene = eng::Scene::create();
    director.setWinSizeInPixels(before);
    return scene;
}

// 8 x 4, left half red, right half green.
RefPtr<eng::Texture> halvesTexture()
{
    return rendertest::makeTexture(8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; });
}

TEST(RendererTest, OffscreenFrameShowsRotationAnchorScaleOpacityAndParents)
{
    const auto renderer = eng::Renderer::createOffscreen(64, 48);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->getOutputSize(), (eng::Size{64, 48}));
    const RefPtr<eng::Scene> scene = sceneBuiltFor(64, 48);

    // Centred on (12, 12) and turned a quarter clockwise: the red half is on top.
    addSprite(scene.get(), halvesTexture(), {12, 12})->setRotation(90);
    // Anchored at its bottom-left, stretched 3 x 0.5: covers (30..42, 2..4).
    const RefPtr<Sprite> stretched = addSprite(scene.get(), solidTexture(4, 4, kWhite), {30, 2});
    stretched->setAnchorPoint({0, 0});
    stretched->setScaleX(3);
    stretched->setScaleY(0.5f);
    // 40% opaque white over black.
    addSprite(scene.get(), solidTexture(4, 4, kWhite), {52, 40})->setOpacity(102);
    // A child at (2..4, 0..2) of a parent at (30, 30), doubled and turned half
    // round: lands on (22..26, 26..30).
    const RefPtr<eng::Node> parent = eng::Node::create();
    parent->setPosition(30, 30);
    parent->setScale(2);
    parent->setRotation(180);
    scene->addChild(parent.get());
    addSprite(parent.get(), solidTexture(2, 2, kGreen), {2, 0})->setAnchorPoint({0, 0});

    renderer->renderScene(scene.get());
    const std::vector<std::uint8_t> frame = renderer->readPixels();
    ASSERT_EQ(frame.size(), 64u * 48u * 4u);
    const auto at = [&frame](float x, float y) { return shownAt(frame, 64, 48, x, y); };

    EXPECT_EQ(at(12.5f, 15.5f), kRed);
    EXPECT_EQ(at(11.5f, 8.5f), kGreen);
    EXPECT_EQ(at(10.5f, 12.5f), kRed); // 4 wide after turning: x 10..14
    EXPECT_EQ(at(9.5f, 12.5f), kBlack);
    EXPECT_EQ(at(14.5f, 12.5f), kBlack);
    EXPECT_EQ(at(12.5f, 16.5f), kBlack);

    EXPECT_EQ(at(30.5f, 2.5f), kWhite);
    EXPECT_EQ(at(41.5f, 3.5f), kWhite);
    EXPECT_EQ(at(42.5f, 2.5f), kBlack);
    EXPECT_EQ(at(30.5f, 4.5f), kBlack);
    EXPECT_EQ(at(29.5f, 2.5f), kBlack);

    EXPECT_EQ(at(52.5f, 40.5f), (Color4B{102, 102, 102, 255}));

    EXPECT_EQ(at(22.5f, 26.5f), kGreen);
    EXPECT_EQ(at(25.5f, 29.5f), kGreen);
    EXPECT_EQ(at(26.5f, 28.5f), kBlack);
    EXPECT_EQ(at(31.5f, 31.5f), kBlack);
}

// A scene magnified by a whole number is drawn at play-field resolution, so
// every output block shows exactly what a render target of the play field holds.
TEST(RendererTest, MagnifiedSceneShowsThePlayFieldPixelsOfARenderTarget)
{
    struct Case {
        int scale;
        eng::Vec2 position;
        int outputW, outputH;
    };
    for (const Case c : {Case{4, {0, 0}, 160, 120}, Case{3, {1, 2}, 121, 92}, Case{2, {-3, 0}, 79, 61}}) {
        SCOPED_TRACE(c.scale);
        const RefPtr<eng::Scene> scene = sceneBuiltFor(c.outputW, c.outputH);
        scene->setScale(float(c.scale));
        scene->setPosition(c.position);
        addSprite(scene.get(), halvesTexture(), {10.5f, 9})->setRotation(27);
        const RefPtr<Sprite> faded = addSprite(scene.get(), solidTexture(5, 3, kWhite), {25.25f, 20.5f});
        faded->setOpacity(128);
        faded->setScaleX(1.5f);
        faded->setRotation(-61);
        addSprite(scene.get(), solidTexture(3, 3, kGreen), {4.5f, 27.5f})->setScale(2); // edges on pixel centres

        const auto renderer = eng::Renderer::createOffscreen(c.outputW, c.outputH);
        renderer->renderScene(scene.get());
        const std::vector<std::uint8_t> frame = renderer->readPixels();

        const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(64, 64);
        target->beginWithClear(kBlack);
        for (const RefPtr<eng::Node>& child : scene->getChildren())
            target->drawNode(child.get());
        std::vector<std::uint8_t> field;
        target->readPixels(0, 0, 64, 64, field); // rows from the bottom

        for (int row = 0; row < c.outputH; ++row) {
            for (int x = 0; x < c.outputW; ++x) {
                const int y = c.outputH - 1 - row;
                const int px = int(std::floor((float(x) - c.position.x) / float(c.scale)));
                const int py = int(std::floor((float(y) - c.position.y) / float(c.scale)));
                const Color4B expected = px < 0 || py < 0 ? kBlack : rendertest::pixelAt(field, 64, px, py);
                ASSERT_EQ(rendertest::pixelAt(frame, c.outputW, x, row), expected) << "output " << x << "," << y;
            }
        }
    }
}

TEST(RendererTest, RenderTargetsInTheSceneDrawNothingOnScreen)
{
    const auto renderer = eng::Renderer::createOffscreen(8, 8);
    const RefPtr<eng::Scene> scene = sceneBuiltFor(8, 8);
    const RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(8, 8);
    target->beginWithClear(kWhite);
    scene->addChild(target.get());
    renderer->renderScene(scene.get());
    const std::vector<std::uint8_t> frame = renderer->readPixels();
    EXPECT_EQ(rendertest::pixelAt(frame, 8, 4, 4), kBlack);
}

TEST(RendererTest, SavedPngHoldsTheFrame)
{
    const auto renderer = eng::Renderer::createOffscreen(20, 10);
    const RefPtr<eng::Scene> scene = sceneBuiltFor(20, 10);
    scene->setScale(2);
    addSprite(scene.get(), halvesTexture(), {5, 2.5f});
    renderer->renderScene(scene.get());

    const std::string path =
        (std::filesystem::temp_directory_path() / ("render-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(renderer->savePNG(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const std::vector<std::uint8_t> frame = renderer->readPixels();
    const auto* saved = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(rgba->w, 20);
    EXPECT_EQ(rgba->h, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::uint8_t* p = saved + y * rgba->pitch + x * 4;
            EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), rendertest::pixelAt(frame, 20, x, y)) << x << "," << y;
        }
    }
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer->savePNG("/nonexistent-folder/shot.png"));
}

// The window changed under a running scene: its frame keeps the size it was
// built for, magnified by the largest whole scale that fits (or shrunk when
// nothing fits), centred between black bars; clicks map back to the same
// world point the frame shows there.
TEST(RendererTest, SceneBuiltForAnotherWindowIsFittedBetweenBlackBars)
{
    // Built for 80 x 40: a 20 x 10 field magnified 4 times, white with a
    // green square over field points 2..4.
    const RefPtr<eng::Scene> scene = sceneBuiltFor(80, 40);
    scene->setScale(4);
    scene->setContentSize({20, 10});
    addSprite(scene.get(), solidTexture(20, 10, kWhite), {0, 0})->setAnchorPoint({0, 0});
    addSprite(scene.get(), solidTexture(2, 2, kGreen), {2, 2})->setAnchorPoint({0, 0});

    struct Case {
        int w, h;
        float scale;
        eng::Vec2 bar; // a window point in a bar, or (-1, -1) when there is none
    };
    const Case cases[] = {
        {80, 40, 4, {-1, -1}},         // the window it was built for
        {120, 40, 4, {10.5f, 20.5f}},  // wider: bars left and right
        {100, 100, 5, {50.5f, 10.5f}}, // taller, non-integer ratio: bars above and below
        {30, 30, 1, {2.5f, 2.5f}},     // between 1 and 2
        {10, 10, 0.5f, {5.5f, 0.5f}},  // smaller than the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto renderer = eng::Renderer::createOffscreen(c.w, c.h);
        renderer->renderScene(scene.get());
        const std::vector<std::uint8_t> frame = renderer->readPixels();
        const eng::WindowFit fit = eng::WindowFit::choose({float(c.w), float(c.h)}, {20, 10});
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        const auto windowOf = [&fit](eng::Vec2 fieldPoint) { return fit.fieldToWindow(fieldPoint); };
        const eng::Vec2 square = windowOf({3, 3});
        const eng::Vec2 plain = windowOf({12, 7});
        EXPECT_EQ(shownAt(frame, c.w, c.h, square.x, square.y), kGreen);
        EXPECT_EQ(shownAt(frame, c.w, c.h, plain.x, plain.y), kWhite);
        if (c.bar.x >= 0) {
            EXPECT_EQ(shownAt(frame, c.w, c.h, c.bar.x, c.bar.y), kBlack);
        }
        // World space is the built window's pixels: field point x 4.
        const eng::Vec2 world = renderer->outputToWorld(scene.get(), square);
        EXPECT_NEAR(world.x, 12, 1e-3f);
        EXPECT_NEAR(world.y, 12, 1e-3f);
    }
}

// The off-screen output is made when first needed; before any frame it reads
// back as the opaque black a fresh output starts with.
TEST(RendererTest, AnOffscreenOutputNeverDrawnReadsOpaqueBlack)
{
    const auto renderer = eng::Renderer::createOffscreen(6, 4);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->getOutputSize().width, 6);
    const std::vector<std::uint8_t> frame = renderer->readPixels();
    ASSERT_EQ(frame.size(), std::size_t(6 * 4 * 4));
    for (int i = 0; i < 6 * 4; ++i)
        EXPECT_EQ(rendertest::pixelAt(frame, 6, i % 6, i / 6), kBlack) << i;
}

TEST(RendererTest, DrawQuadOutsideASceneLandsInTheFrame)
{
    const auto renderer = eng::Renderer::createOffscreen(8, 8);
    renderer->renderScene(nullptr);
    const RefPtr<eng::Texture> red = solidTexture(2, 2, kRed);
    // The transform only shifts by (3, 3), so the 2 x 2 quad covers 3..5 on both axes: 3.5 is
    // inside and 5.5 outside. The null scene before it leaves a black frame to draw on.
    renderer->drawQuad(*red, {{0, 0}, {2, 2}}, {2, 2}, {1, 0, 0, 1, 3, 3}, 255, {}, false, false);
    const std::vector<std::uint8_t> frame = renderer->readPixels();
    EXPECT_EQ(shownAt(frame, 8, 8, 3.5f, 4.5f), kRed);
    EXPECT_EQ(shownAt(frame, 8, 8, 5.5f, 4.5f), kBlack);
}

TEST(FrameLayoutTest, MagnifiesOnlyWholeNumberScalesAtWholePixelPositions)
{
    using eng::AffineTransform;
    using eng::FrameLayout;
    struct Case {
        const char* what;
        AffineTransform root;
        int outputW, outputH;
        FrameLayout expected;
    };
    // Expected values are the scale, the output position of the play-field image's lower-left
    // corner, and its size. For the offset case, x = 6 lies 2 past a multiple of 4, so the image
    // starts at 6 - 8 = -2 and needs (16 + 2) / 4 = 4.5, rounded up to 5 columns. In y it starts
    // at -1 and needs 17 / 4, again 5. The last five cases cannot be magnified this way and fall
    // back to scale 1 at full output size.
    const Case cases[] = {
        {"identity", {}, 1280, 720, {1, 0, 0, 1280, 720}},
        {"scale 4 at origin", {4, 0, 0, 4, 0, 0}, 1280, 720, {4, 0, 0, 320, 180}},
        {"surplus rounds up", {3, 0, 0, 3, 0, 0}, 800, 480, {3, 0, 0, 267, 160}},
        {"offset position", {4, 0, 0, 4, 6, -1}, 16, 16, {4, -2, -1, 5, 5}},
        {"fractional scale", {2.5f, 0, 0, 2.5f, 0, 0}, 100, 100, {1, 0, 0, 100, 100}},
        {"rotated", {0, -4, 4, 0, 0, 0}, 100, 100, {1, 0, 0, 100, 100}},
        {"separate scales", {4, 0, 0, 2, 0, 0}, 100, 100, {1, 0, 0, 100, 100}},
        {"sub-pixel position", {4, 0, 0, 4, 0.5f, 0}, 100, 100, {1, 0, 0, 100, 100}},
        {"mirrored", {-4, 0, 0, -4, 0, 0}, 100, 100, {1, 0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameLayout::choose(c.root, c.outputW, c.outputH), c.expected) << c.what;
    }
}

} // namespace
