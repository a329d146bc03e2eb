/*
 * Checks how textures are made from PNG files and from raw pixel lists, and how the texture cache
 * shares them. The file tests write a small input through the fixture, load it again and compare
 * the result with what was written. A direct load takes the full path, while the cache is asked by
 * bare file name. Failed creation shows up as a null result, so tests that go on to read a texture
 * assert it first.
 */
#include "RenderFixtures.h"

#include "render/Texture.h"
#include "render/TextureCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using eng::Texture;
using rendertest::AssetFolderTest;

class TextureTest : public AssetFolderTest {};

TEST_F(TextureTest, LoadsPngPixelsAsStraightRgbaRowsFromTheTop)
{
    writePicture("p.png", 3, 2, [](int x, int y) {
        return eng::Color4B{std::uint8_t(x * 100), std::uint8_t(y * 100), 7, std::uint8_t(50 + x)};
    });
    const eng::RefPtr<Texture> t = Texture::createFromFile(path("p.png"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    // Pixel (2, 1) was written as red 2 * 100, green 1 * 100 and alpha 50 + 2. Red 200 beside
    // alpha 52 shows the colour was not multiplied by alpha, which would give about 41.
    EXPECT_EQ(rendertest::pixelAt(t->getPixels(), 3, 2, 1), (eng::Color4B{200, 100, 7, 52}));
    EXPECT_EQ(t->alphaAt(1, 0), 51);
}

// Pictures not in the game's own format (here RGB without alpha) take the
// general decoder and come out as opaque RGBA.
TEST_F(TextureTest, PicturesWithoutAlphaLoadOpaque)
{
    std::vector<std::uint8_t> rgb{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // The pitch is 6 because a row holds 2 pixels of 3 bytes. The surface borrows the vector's
    // memory, so the vector must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 2, 2, 24, 6, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    // The result is kept rather than asserted here, so the surface is freed even when saving
    // fails.
    const bool saved = IMG_SavePNG(s, path("rgb.png").c_str()) == 0;
    SDL_FreeSurface(s);
    ASSERT_TRUE(saved);
    const eng::RefPtr<Texture> t = Texture::createFromFile(path("rgb.png"));
    ASSERT_TRUE(t);
    EXPECT_EQ(rendertest::pixelAt(t->getPixels(), 2, 0, 0), (eng::Color4B{10, 20, 30, 255}));
    EXPECT_EQ(rendertest::pixelAt(t->getPixels(), 2, 1, 1), (eng::Color4B{100, 110, 120, 255}));
}

TEST_F(TextureTest, UnreadableFilesGiveNoTexture)
{
    writeText("fake.png", "definitely not a PNG");
    EXPECT_FALSE(Texture::createFromFile(path("fake.png")));
    EXPECT_FALSE(Texture::createFromFile(path("absent.png")));
    EXPECT_FALSE(Texture::createFromFile(""));
    EXPECT_EQ(eng::TextureCache::instance().addImage("absent.png"), nullptr);
    EXPECT_EQ(eng::TextureCache::instance().addImage("fake.png"), nullptr);
}

// A picture's size comes from its header at once, its pixels when first
// used: a file whose data is damaged past the header still gives a picture
// of its size, left transparent, and one whose header claims more pixels
// than its data could hold gives none.
TEST_F(TextureTest, PixelsDamagedPastTheHeaderLeaveThePictureTransparent)
{
    writePicture("whole.png", 40, 30, [](int x, int y) { return eng::Color4B{200, 100, 50, std::uint8_t(x + y)}; });
    std::ifstream in(path("whole.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string file;
        bool loads;
    };
    std::string garbled = bytes;
    // The signature (8 bytes), the header chunk (25) and the next chunk's length and type (8) make
    // 41 bytes. These and the closing 12-byte end chunk stay intact, so only what lies between is
    // garbled.
    for (std::size_t i = 41; i < garbled.size() - 12; ++i)
        garbled[i] = char(garbled[i] ^ 0x5a);
    std::string huge = bytes.substr(0, bytes.size() / 2);
    // Width and height are big-endian at bytes 16 and 20, so 0x10 in the third byte gives 16 * 256
    // = 4096.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x10, huge[19] = 0; // 4096 wide
    huge[20] = 0, huge[21] = 0, huge[22] = 0x10, huge[23] = 0; // and high
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() / 2), true},
        {"data garbled", garbled, true},
        {"claims more than its data holds", huge, false},
        {"header only", bytes.substr(0, 33), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText("damaged.png", c.file);
        const eng::RefPtr<Texture> t = Texture::createFromFile(path("damaged.png"));
        ASSERT_EQ(bool(t), c.loads);
        if (!t) continue;
        EXPECT_EQ(t->getPixelsWide(), 40);
        EXPECT_EQ(t->getPixelsHigh(), 30);
        ASSERT_EQ(t->getPixels().size(), std::size_t(40 * 30 * 4));
        // The source colour is nonzero in every pixel, so even one row kept from a partial decode
        // would fail this.
        EXPECT_TRUE(std::all_of(t->getPixels().begin(), t->getPixels().end(), [](std::uint8_t b) { return b == 0; }));
        EXPECT_EQ(t->alphaAt(39, 29), 0);
    }
}

TEST_F(TextureTest, PixelListsMustMatchTheirSize)
{
    EXPECT_TRUE(Texture::createFromPixels(2, 2, std::vector<std::uint8_t>(16)));
    EXPECT_FALSE(Texture::createFromPixels(2, 2, std::vector<std::uint8_t>(15)));
    // Zero width needs its own check: 0 * 2 * 4 equals the empty list's size.
    EXPECT_FALSE(Texture::createFromPixels(0, 2, {}));
    // Likewise, -1 * -1 * 4 is 4, so the size matches and only the sign can reject it.
    EXPECT_FALSE(Texture::createFromPixels(-1, -1, std::vector<std::uint8_t>(4)));
}

TEST_F(TextureTest, AlphaOutsideThePictureIsZero)
{
    const eng::RefPtr<Texture> t = rendertest::solidTexture(2, 2, {1, 2, 3, 200});
    EXPECT_EQ(t->alphaAt(1, 1), 200);
    // Each axis needs its own bounds check: as a plain index, (2, 0) would land on pixel (0, 1),
    // whose alpha is 200.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}})
        EXPECT_EQ(t->alphaAt(x, y), 0);
}

TEST_F(TextureTest, EveryTextureHasItsOwnId)
{
    const eng::RefPtr<Texture> a = rendertest::solidTexture(1, 1, {});
    const eng::RefPtr<Texture> b = rendertest::solidTexture(1, 1, {});
    EXPECT_NE(a->id(), b->id());
    EXPECT_NE(a->id(), 0u);
}

TEST_F(TextureTest, CacheLoadsEachFileOnce)
{
    writePicture("p.png", 2, 2, [](int, int) { return eng::Color4B{9, 9, 9, 255}; });
    eng::Texture* first = eng::TextureCache::instance().addImage("p.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::TextureCache::instance().addImage("p.png"), first);
    EXPECT_EQ(eng::TextureCache::instance().textureForKey("p.png"), first);
    eng::TextureCache::instance().removeAllTextures();
    // The file is still on disk, so null here shows that this lookup does not load. Only the null
    // is compared, as the old pointer may no longer be valid.
    EXPECT_EQ(eng::TextureCache::instance().textureForKey("p.png"), nullptr);
}

} // namespace
