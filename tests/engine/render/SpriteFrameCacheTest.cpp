/*
 * Writes small plist sheets and pictures into an asset folder, loads them through SpriteFrameCache
 * and looks the frames up by name. Two helpers build the plist text, so a test states only frame
 * names, rectangles and the picture's name. The cache is a single shared instance, so the checks
 * that a name is absent need it to start without that name.
 */
#include "RenderFixtures.h"

#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace {

using eng::Rect;
using eng::SpriteFrameCache;
using rendertest::AssetFolderTest;

// Yields one key and dict pair, so entries can simply be joined with + to fill a frames
// dictionary. The name goes in unescaped and must not contain XML markup.
std::string frameEntry(const std::string& name, int x, int y, int w, int h)
{
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>w</key><integer>" +
           std::to_string(w) + "</integer><key>h</key><integer>" + std::to_string(h) + "</integer></dict>";
}

std::string sheet(const std::string& frames, const std::string& texture)
{
    std::string metadata;
    // An empty texture name leaves the metadata out altogether, which gives a sheet that does not
    // say which picture it belongs to.
    if (!texture.empty()) {
        metadata = "<key>metadata</key><dict><key>textureFileName</key><string>" + texture + "</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>\n";
}

// The picture's left half is red, its right half green: a frame's texture
// rectangle can be checked by the colour it starts with.
eng::Color4B halves(int x, int) { return x < 8 ? eng::Color4B{255, 0, 0, 255} : eng::Color4B{0, 255, 0, 255}; }

class SpriteFrameCacheTest : public AssetFolderTest {};

TEST_F(SpriteFrameCacheTest, LoadsEveryFrameWithItsRectangleAndPicture)
{
    writePicture("sheet.png", 16, 8, halves);
    writeText("sheet.plist",
              sheet(frameEntry("Left.png", 0, 0, 8, 8) + frameEntry("Right.png", 8, 2, 6, 4), "sheet.png"));

    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    eng::SpriteFrame* left = SpriteFrameCache::instance().getSpriteFrameByName("Left.png");
    eng::SpriteFrame* right = SpriteFrameCache::instance().getSpriteFrameByName("Right.png");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getRect(), (Rect{{0, 0}, {8, 8}}));
    EXPECT_EQ(right->getRect(), (Rect{{8, 2}, {6, 4}}));
    EXPECT_EQ(left->getTexture(), right->getTexture());
    EXPECT_EQ(left->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(left->getTexture()->getPixels()[0], 255);                    // red at (0, 0)
    // Row 2 of a picture 16 wide, column 8, four bytes per pixel, plus 1 for green: byte 161. It
    // is the first texel of Right.png's rectangle.
    EXPECT_EQ(left->getTexture()->getPixels()[(2 * 16 + 8) * 4 + 1], 255); // green at (8, 2)

    const eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("Right.png");
    ASSERT_TRUE(sprite);
    // The sprite takes the size of the frame's rectangle, not that of the 16 x 8 picture.
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{6, 4}));
    EXPECT_TRUE(sprite->isFrameDisplayed(right));
    EXPECT_FALSE(eng::Sprite::createWithSpriteFrameName("Missing.png"));
}

TEST_F(SpriteFrameCacheTest, FindsThePictureBesideTheSheetOrByItsOwnName)
{
    writePicture("sheets/nested.png", 16, 8, halves);
    // The picture is named without its folder, so it has to be looked up relative to sheets/. The
    // second sheet names no picture, and bare.png has to be derived from bare.plist.
    writeText("sheets/nested.plist", sheet(frameEntry("A.png", 0, 0, 4, 4), "nested.png"));
    writePicture("bare.png", 16, 8, halves);
    writeText("bare.plist", sheet(frameEntry("B.png", 0, 0, 4, 4), ""));

    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/nested.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("bare.plist"));
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("A.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("B.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothing)
{
    writePicture("sheet.png", 16, 8, halves);
    // Each sheet fails at a different step: text that does not parse, a valid plist without
    // frames, a picture that does not exist, and one that cannot be decoded. missing.plist is
    // never written at all.
    writeText("garbage.plist", "this is <not a plist");
    writeText("noframes.plist", "<plist version=\"1.0\"><dict><key>other</key><string>x</string></dict></plist>");
    writeText("nopicture.plist", sheet(frameEntry("A.png", 0, 0, 4, 4), "absent.png"));
    writeText("notpng.plist", sheet(frameEntry("A.png", 0, 0, 4, 4), "fake.png"));
    writeText("fake.png", "not a picture at all");

    for (const char* name : {"missing.plist", "garbage.plist", "noframes.plist", "nopicture.plist", "notpng.plist"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(name));
        // Two of the sheets do list a sound A.png entry, so this catches frames being stored
        // before their picture has loaded.
        EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("A.png"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, SkipsMalformedFramesAndKeepsTheRest)
{
    writePicture("sheet.png", 16, 8, halves);
    const std::string noHeight = "<key>NoHeight.png</key><dict><key>x</key><integer>0</integer><key>y</key>"
                                 "<integer>0</integer><key>w</key><integer>4</integer></dict>";
    const std::string notADict = "<key>Text.png</key><string>0,0,4,4</string>";
    // Besides the entry without a height and the one that is no dictionary, three rectangles are
    // unusable on a 16 x 8 picture: Outside.png ends at 12 + 8 = 20, Empty.png has no width and
    // Negative.png starts at -1.
    writeText("sheet.plist",
              sheet(frameEntry("Good.png", 2, 2, 4, 4) + noHeight + notADict + frameEntry("Outside.png", 12, 0, 8, 8) +
                        frameEntry("Empty.png", 0, 0, 0, 4) + frameEntry("Negative.png", -1, 0, 4, 4),
                    "sheet.png"));

    // Loading still counts as a success with five of the six entries dropped.
    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("Good.png"), nullptr);
    for (const char* name : {"NoHeight.png", "Text.png", "Outside.png", "Empty.png", "Negative.png"}) {
        EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName(name), nullptr) << name;
    }
}

TEST_F(SpriteFrameCacheTest, RemoveSpriteFramesForgetsEveryName)
{
    writePicture("sheet.png", 16, 8, halves);
    writeText("sheet.plist", sheet(frameEntry("A.png", 0, 0, 4, 4), "sheet.png"));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    SpriteFrameCache::instance().removeSpriteFrames();
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("A.png"), nullptr);
}

} // namespace
