// The game's icon files: the window icon and the desktop theme's sizes.
#include "AssetFolder.h"

#include "render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace assetcheck;

eng::RefPtr<eng::Texture> loadIcon(int size)
{
    return eng::Texture::createFromFile((assetDir() / ("icon_" + std::to_string(size) + ".png")).string());
}

TEST(Icons, AreRoundPicturesOfTheirSizeWithCrispEdges)
{
    for (const int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const eng::RefPtr<eng::Texture> icon = loadIcon(size);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->getPixelsWide(), size);
        ASSERT_EQ(icon->getContentSize().height, float(size));
        // Clear corners, an opaque middle, and no half-transparent pixels
        // that a desktop would blend into a smudge.
        EXPECT_EQ(icon->alphaAt(0, 0), 0);
        EXPECT_EQ(icon->alphaAt(size - 1, size - 1), 0);
        EXPECT_EQ(icon->alphaAt(size / 2, size / 2), 255);
        int soft = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                soft += icon->alphaAt(x, y) != 0 && icon->alphaAt(x, y) != 255;
        EXPECT_EQ(soft, 0);
    }
}

} // namespace
