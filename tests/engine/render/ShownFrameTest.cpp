// The window's memory of the frame it showed last: only a frame identical
// in pixels, layout and output size counts as a repeat.
#include "render/ShownFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using eng::FrameLayout;
using eng::ShownFrame;

TEST(ShownFrameTest, OnlyTheSameFrameInTheSamePlaceIsARepeat)
{
    const std::vector<std::uint8_t> pixels(4 * 3 * 4, 7);
    FrameLayout layout;
    layout.magnification = 2;
    layout.width = 4;
    layout.height = 3;
    ShownFrame shown;
    EXPECT_FALSE(shown.isRepeat(pixels, layout, 8, 6)) << "nothing shown yet";
    shown.remember(pixels, layout, 8, 6);
    EXPECT_TRUE(shown.isRepeat(pixels, layout, 8, 6));

    std::vector<std::uint8_t> onePixel = pixels;
    onePixel[45] = 8;
    FrameLayout moved = layout;
    moved.originX = -1;
    EXPECT_FALSE(shown.isRepeat(onePixel, layout, 8, 6)) << "one channel of one pixel differs";
    EXPECT_FALSE(shown.isRepeat(pixels, moved, 8, 6)) << "placed elsewhere";
    EXPECT_FALSE(shown.isRepeat(pixels, layout, 9, 6)) << "output grew";

    shown.forget();
    EXPECT_FALSE(shown.isRepeat(pixels, layout, 8, 6)) << "the window lost its contents";
}

} // namespace
