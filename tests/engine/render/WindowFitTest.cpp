// Fitting a scene's finished frame to a window that changed under it, and
// mapping clicks back through the same placement.
#include "render/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using eng::Size;
using eng::Vec2;
using eng::WindowFit;

TEST(WindowFitTest, MagnifiesByTheLargestWholeScaleThatFitsAndCentres)
{
    struct Case {
        const char* what;
        Size window, field;
        float scale;
        int offsetX, offsetY, width, height;
    };
    const Case cases[] = {
        {"the window the field was built for", {1280, 720}, {320, 180}, 4, 0, 0, 1280, 720},
        {"to full screen", {1920, 1080}, {320, 180}, 6, 0, 0, 1920, 1080},
        {"from full screen to a window", {1280, 720}, {320, 180}, 4, 0, 0, 1280, 720},
        {"a 4:3 screen: bars above and below", {1024, 768}, {320, 180}, 3, 32, 114, 960, 540},
        {"a non-integer ratio on both axes", {1000, 700}, {320, 180}, 3, 20, 80, 960, 540},
        {"one pixel short of the next scale", {1279, 720}, {320, 180}, 3, 159, 90, 960, 540},
        {"a tall window", {700, 1400}, {320, 180}, 2, 30, 520, 640, 360},
        {"a fractional field fills its own window", {800, 480}, {800.0f / 3, 160}, 3, 0, 0, 800, 480},
        {"a fractional field in a larger window", {1920, 1080}, {800.0f / 3, 160}, 6, 160, 60, 1600, 960},
        {"between scale 1 and 2", {500, 300}, {320, 180}, 1, 90, 60, 320, 180},
        {"smaller than the field: shrunk to fit", {200, 150}, {320, 180}, 0.625f, 0, 18, 200, 113},
        {"smaller on one axis only", {400, 90}, {320, 180}, 0.5f, 120, 0, 160, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFit fit = WindowFit::choose(c.window, c.field);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.offsetX, c.offsetX);
        EXPECT_EQ(fit.offsetY, c.offsetY);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        // Never larger than the window, so the bars are what is left over.
        EXPECT_LE(fit.offsetX + fit.width, int(c.window.width));
        EXPECT_LE(fit.offsetY + fit.height, int(c.window.height));
    }
}

TEST(WindowFitTest, EmptyWindowsOrFieldsGiveTheIdentity)
{
    for (const auto& [window, field] : {std::pair<Size, Size>{{0, 720}, {320, 180}},
                                        {{1280, 0}, {320, 180}},
                                        {{1280, 720}, {0, 0}},
                                        {{-5, -5}, {320, 180}}}) {
        const WindowFit fit = WindowFit::choose(window, field);
        EXPECT_EQ(fit, WindowFit{});
        EXPECT_EQ(fit.windowToField({10, 20}), (Vec2{10, 20}));
    }
}

// A click maps to the field point drawn under it: corners of the field,
// its centre, and the bars (outside the field) for several windows.
TEST(WindowFitTest, ClicksMapToTheFieldPointShownUnderThem)
{
    struct Case {
        Size window;
        Vec2 click; // window pixels, y up
        Vec2 field; // expected field point
    };
    const Size field{320, 180};
    const Case cases[] = {
        {{1280, 720}, {0.5f, 0.5f}, {0.125f, 0.125f}},
        {{1280, 720}, {640, 360}, {160, 90}},
        {{1024, 768}, {32, 114}, {0, 0}},                  // the field's bottom-left corner
        {{1024, 768}, {992, 654}, {320, 180}},             // its top-right corner
        {{1024, 768}, {16, 400}, {-16.0f / 3, 95.33333f}}, // in the left bar: off the field
        {{1024, 768}, {512, 384}, {160, 90}},
        {{200, 150}, {100, 75}, {160, 91.2f}},
        {{200, 150}, {100, 10}, {160, -12.8f}}, // in the bottom bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " at " << c.click.x << ","
                                        << c.click.y);
        const WindowFit fit = WindowFit::choose(c.window, field);
        const Vec2 mapped = fit.windowToField(c.click);
        EXPECT_NEAR(mapped.x, c.field.x, 1e-3f);
        EXPECT_NEAR(mapped.y, c.field.y, 1e-3f);
        const Vec2 back = fit.fieldToWindow(mapped);
        EXPECT_NEAR(back.x, c.click.x, 1e-3f);
        EXPECT_NEAR(back.y, c.click.y, 1e-3f);
    }
}

} // namespace
