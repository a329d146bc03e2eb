/*
 * Checks how a finished frame is moved to the middle of its page and which part of it is shown,
 * given the root's transform, the field's size and the page's size in pixels. Fields that are
 * empty, turned or mirrored must leave the whole page as it was drawn.
 */
#include "render/FrameCentring.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::FrameCentring;

AffineTransform magnify(float k, float x = 0, float y = 0) { return {k, 0, 0, k, x, y}; }

TEST(FrameCentring, ANarrowerFieldIsCentredWithOnlyTheFieldShown)
{
    const struct {
        const char* what;
        AffineTransform root;
        eng::Size field;
        int width, height;
        FrameCentring expected;
    } cases[] = {
        // A phone: 342 x 7 = 2394 of 2532 pixels wide; 168 x 7 = 1176 overflows 1170 by a little.
        {"wide phone", magnify(7), {342, 168}, 2532, 1170, {69, 0, 0, 0, 2394, 1170}},
        // An odd margin leaves the extra pixel on the right.
        {"odd margin", magnify(2), {100, 50}, 205, 100, {2, 0, 0, 0, 200, 100}},
        {"taller page", magnify(4), {320, 180}, 1280, 800, {0, 40, 0, 0, 1280, 720}},
        {"fills exactly", magnify(4), {320, 180}, 1280, 720, {0, 0, 0, 0, 1280, 720}},
        {"overflows", magnify(4), {342, 200}, 1280, 720, {0, 0, 0, 0, 1280, 720}},
        {"shifted root", magnify(2, 10, 0), {100, 50}, 300, 100, {40, 0, 10, 0, 210, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameCentring::choose(c.root, c.field, c.width, c.height), c.expected) << c.what;
}

TEST(FrameCentring, WithoutAnUprightFieldTheFrameStaysAsDrawn)
{
    // No shift, and the full 640 x 480 page shown.
    const FrameCentring whole{0, 0, 0, 0, 640, 480};
    EXPECT_EQ(FrameCentring::choose(magnify(2), {0, 0}, 640, 480), whole) << "no content size";
    EXPECT_EQ(FrameCentring::choose({0, 1, -1, 0, 0, 0}, {100, 100}, 640, 480), whole) << "rotated";
    // Mirrored, this field covers x 100 to 300, well within the page, so its position is no reason
    // to refuse it; the negative scale is.
    EXPECT_EQ(FrameCentring::choose({-2, 0, 0, 2, 300, 0}, {100, 100}, 640, 480), whole) << "flipped";
}

} // namespace
