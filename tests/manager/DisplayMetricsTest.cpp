// Scale and play field from the window size, the language, and the shipped
// animation catalogue.
#include "support/GameTestFixture.h"

#include "manager/DisplayMetrics.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks how a window size in pixels becomes a whole scale factor and a play field in points, and
// how the locale variables choose the language and sprite sheet. Known device sizes are compared
// with a fixed table, other sizes with a general rule, first by example and then over a wide grid.
// LanguageTest adds saving and restoring of the environment, which it changes while it runs.
class DisplayMetricsTest : public GameTestFixture {
  protected:
    GameManager& gm() { return *GameManager::sharedGameManager(); }
    void setWindow(float w, float h) { eng::Director::instance().setWinSizeInPixels({w, h}); }
};

// Window in pixels, then the expected scale and the field in points.
struct WindowCase {
    float width, height;
    int scale;
    eng::Size field;
};

TEST_F(DisplayMetricsTest, DeviceWindowsMapExactlyToTheirTable)
{
    // These sizes do not follow the rule for other windows. 1280x800 would get scale 5 there, as
    // 1280/240 is 5.3 and 800/160 is 5, but has 4 here; 990x540 has a field 320 wide although
    // 990/3 is 330. Changes to the general rule must leave these rows alone.
    const WindowCase cases[] = {
        {480, 320, 2, {240, 160}},   {800, 480, 3, {268, 160}},   {852, 480, 3, {284, 160}},
        {854, 480, 3, {286, 160}},   {897, 540, 3, {300, 180}},   {960, 540, 3, {320, 180}},
        {960, 640, 4, {240, 160}},   {990, 540, 3, {320, 180}},   {1024, 580, 3, {342, 194}},
        {1024, 600, 3, {342, 200}},  {1024, 768, 4, {256, 192}},  {1136, 640, 4, {284, 160}},
        {1196, 768, 4, {300, 192}},  {1280, 720, 4, {320, 180}},  {1280, 736, 4, {320, 184}},
        {1280, 768, 4, {320, 192}},  {1280, 800, 4, {320, 200}},  {1536, 1152, 6, {256, 192}},
        {1800, 1080, 6, {300, 180}}, {1920, 1080, 6, {320, 180}}, {1920, 1152, 6, {320, 192}},
        {1920, 1200, 6, {320, 200}}, {2048, 1536, 8, {256, 192}}, {2560, 1536, 8, {320, 192}},
        {2560, 1600, 8, {320, 200}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        setWindow(c.width, c.height);
        EXPECT_EQ(gm().scaleFactor(), c.scale);
        EXPECT_EQ(gm().contentSize(), c.field);
    }
}

TEST_F(DisplayMetricsTest, TabletShapeIsExactly256By192)
{
    // The shape alone is not enough: 1000x750 is also 4:3, but at scale 4 its field is only 250
    // points wide, so it does not count as a tablet.
    for (const auto& [w, h, tablet] :
         {std::tuple{1024.f, 768.f, true}, std::tuple{1536.f, 1152.f, true}, std::tuple{2048.f, 1536.f, true},
          std::tuple{1280.f, 800.f, false}, std::tuple{1136.f, 640.f, false}, std::tuple{1000.f, 750.f, false}}) {
        SCOPED_TRACE(w);
        setWindow(w, h);
        EXPECT_EQ(gm().isiPad(), tablet);
    }
}

TEST_F(DisplayMetricsTest, OtherWindowsTakeTheLargestScaleThatKeepsTheSmallestField)
{
    // The scale is the smaller of width/240 and height/160, rounded down and at least 1. The field
    // is the window divided by the scale, rounded up and held between 240x160 and 342x200. For
    // 1366x768 the quotients are 5.7 and 4.8, so the scale is 4 and the field 341.5, rounded up to
    // 342, by 192.
    const WindowCase cases[] = {
        {1366, 768, 4, {342, 192}},   // common laptop
        {1440, 900, 5, {288, 180}},   //
        {2560, 1440, 9, {285, 160}},  // rounded up: the field covers the window
        {3840, 2160, 13, {296, 167}}, //
        {1000, 1000, 4, {250, 200}},  // square: held to the tallest field
        {3000, 500, 3, {342, 167}},   // very wide: held to the widest field
        {479, 320, 1, {342, 200}},    // one pixel short of scale 2
        {200, 100, 1, {240, 160}},    // smaller than the smallest field
        {0, 0, 1, {240, 160}},        // no window yet
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        setWindow(c.width, c.height);
        EXPECT_EQ(gm().scaleFactor(), c.scale);
        EXPECT_EQ(gm().contentSize(), c.field);
    }
}

TEST_F(DisplayMetricsTest, FallbackFieldStaysPlayableAndCoversTheWindow)
{
    const eng::Size lo = DisplayMetrics::kMinPlayField, hi = DisplayMetrics::kMaxPlayField;
    // The grid starts at the smallest field, where scale 1 already fits. Its widths meet none of
    // those in the device table; a stride that did could fail the check for the largest scale,
    // since 1280x800 at scale 4 would still fit at 5. The integer division in that check loses
    // nothing, because the limits are whole numbers.
    for (int w = 240; w <= 4000; w += 37) {
        for (int h = 160; h <= 2400; h += 29) {
            const DisplayMetrics m = DisplayMetrics::forWindow({float(w), float(h)});
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            ASSERT_GE(m.scale, 1);
            ASSERT_TRUE(m.playField.width >= lo.width && m.playField.width <= hi.width);
            ASSERT_TRUE(m.playField.height >= lo.height && m.playField.height <= hi.height);
            // Largest: one step more would leave less than the smallest field.
            ASSERT_TRUE(w / (m.scale + 1) < lo.width || h / (m.scale + 1) < lo.height);
            // Unless held at the largest field, it covers the window with less
            // than one point to spare.
            if (m.playField.width < hi.width) {
                ASSERT_GE(m.playField.width * m.scale, w);
                // For a width of 1017 at scale 4 the field is 255 points, which covers 1020
                // pixels: 3 to spare, less than the 4 of one point.
                ASSERT_LT(m.playField.width * m.scale - w, m.scale);
            }
            if (m.playField.height < hi.height) {
                ASSERT_GE(m.playField.height * m.scale, h);
                ASSERT_LT(m.playField.height * m.scale - h, m.scale);
            }
        }
    }
}

class LanguageTest : public DisplayMetricsTest {
  protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        DisplayMetricsTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kVariables[i]);
            // An optional keeps a variable that was not set apart from one set to an empty text,
            // so that both can be restored exactly.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    // The environment belongs to the whole process, so values left behind would reach the tests
    // that run later.
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            setVariable(i, saved_[i] ? saved_[i]->c_str() : nullptr);
        DisplayMetricsTest::TearDown();
    }
    // Null removes the variable, which is not the same as setting it to an empty text. The final 1
    // lets setenv replace a value that is already there.
    static void setVariable(int i, const char* value)
    {
        if (value)
            ::setenv(kVariables[i], value, 1);
        else
            ::unsetenv(kVariables[i]);
    }

  private:
    // Same index as kVariables.
    std::optional<std::string> saved_[3];
};

TEST_F(LanguageTest, FirstSetLocaleVariableDecides)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // The first variable with a non-empty value decides alone, even when it names no supported
    // language: C in LC_MESSAGES gives en although LANG says Japanese. Both ja and ja_JP count as
    // Japanese, and the rest falls back to en.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "fr_FR", "en"},
        {"en_GB.UTF-8", nullptr, "ja_JP.UTF-8", "en"}, // LC_ALL wins
        {"", "ja_JP", "en_US", "ja"},                  // empty counts as unset
        {nullptr, "C", "ja_JP", "en"},
        {"ja", nullptr, nullptr, "ja"},
        {"", "", "", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + "/" + (c.messages ? c.messages : "-") + "/" +
                     (c.lang ? c.lang : "-"));
        // All three are written for each row, so neither the previous row nor the real environment
        // has a say.
        setVariable(0, c.all);
        setVariable(1, c.messages);
        setVariable(2, c.lang);
        EXPECT_STREQ(GameManager::getLanguage(), c.language);
    }
}

TEST_F(LanguageTest, SheetFollowsTheLanguageOnEveryCall)
{
    // Both rank above LANG and have to be out of the way for LANG to decide.
    setVariable(0, nullptr);
    setVariable(1, nullptr);
    setVariable(2, "ja_JP.UTF-8");
    EXPECT_STREQ(GameManager::getLocalizedPlist(), "sprites_ja.plist");
    EXPECT_STREQ(GameManager::getLocalizedSprites(), "sprites_ja.png");
    // Changed in mid-test: the next calls must read the environment again instead of keeping the
    // Japanese answer.
    setVariable(2, "de_DE.UTF-8");
    EXPECT_STREQ(GameManager::getLanguage(), "en");
    EXPECT_STREQ(GameManager::getLocalizedPlist(), "sprites_en.plist");
    EXPECT_STREQ(GameManager::getLocalizedSprites(), "sprites_en.png");
}

} // namespace
