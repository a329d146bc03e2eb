// The window's size and full-screen state across runs, and the command line
// overriding them.
#include "../data/TempFolder.h"

#include "data/UserStore.h"
#include "platform/DesktopOptions.h"
#include "platform/WindowMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::DesktopOptions;
using eng::UserStore;
using eng::WindowMemory;
using eng::WindowRect;
using eng::WindowState;

// Takes its own copy of the arguments because parse wants writable char pointers. They point into
// these strings, which live until the function returns.
DesktopOptions optionsFor(std::vector<std::string> args)
{
    // The program's name fills argv[0], as in main. It goes in before the pointers are taken,
    // since an insert moves the strings.
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return DesktopOptions::parse(int(argv.size()), argv.data());
}

// The store is one object for the whole process, so each test opens it in the fixture's folder
// before using it.
class WindowMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override { store().openAt(folder.path().string()); }
    static UserStore& store() { return UserStore::instance(); }
    // A later run: the store read back from its file.
    void reopen() { store().openAt(folder.path().string()); }
    TempFolder folder;
};

TEST_F(WindowMemoryTest, ALaterRunOpensAsTheLastOneClosedUnlessTheCommandLineSaysOtherwise)
{
    WindowMemory::remember(store(), {1600, 900, true});
    reopen();
    struct Case {
        std::vector<std::string> args;
        WindowState expected;
    };
    // A size on the command line replaces the remembered size and also drops the remembered full
    // screen, unless --fullscreen is given too. Both spellings, with a space and with "=", are
    // covered.
    const Case cases[] = {
        {{}, {1600, 900, true}},
        {{"--window", "800x600"}, {800, 600, false}},
        {{"--fullscreen"}, {1600, 900, true}},
        {{"--window=1024x768", "--fullscreen"}, {1024, 768, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no options") : c.args.front());
        EXPECT_EQ(WindowMemory::recall(store(), optionsFor(c.args)), c.expected);
    }

    // Full screen is now remembered as off, so here --fullscreen has to switch it on itself;
    // above, the stored state alone would have given the same result.
    WindowMemory::remember(store(), {1000, 500, false});
    reopen();
    EXPECT_EQ(WindowMemory::recall(store(), optionsFor({})), (WindowState{1000, 500, false}));
    EXPECT_EQ(WindowMemory::recall(store(), optionsFor({"--fullscreen"})), (WindowState{1000, 500, true}));
}

TEST_F(WindowMemoryTest, NothingOrNonsenseStoredGivesTheDefaultWindow)
{
    EXPECT_EQ(WindowMemory::recall(store(), optionsFor({})), (WindowState{1280, 720, false}));
    struct Bad {
        int width, height;
    };
    // One side of each pair is out of range: zero, negative or too large. A height of 16385 is
    // already refused.
    for (const Bad bad : {Bad{0, 720}, Bad{1280, -3}, Bad{99999, 720}, Bad{1280, 16385}}) {
        SCOPED_TRACE(testing::Message() << bad.width << "x" << bad.height);
        // These must be the keys that remember writes. Under any other name recall would find
        // nothing stored and give the same default, and the loop would prove nothing.
        store().setInt("DesktopWindowWidth", bad.width);
        store().setInt("DesktopWindowHeight", bad.height);
        EXPECT_EQ(WindowMemory::recall(store(), optionsFor({})), (WindowState{1280, 720, false}));
    }
    store().setString("DesktopWindowWidth", "wide");
    store().setString("DesktopWindowHeight", "900");
    // The unreadable width takes the height down with it: the answer is 1280 x 720, not 1280 x
    // 900.
    EXPECT_EQ(WindowMemory::recall(store(), optionsFor({})), (WindowState{1280, 720, false}));
}

TEST_F(WindowMemoryTest, UsesKeysOfItsOwnAndLeavesTheGameSettingsAlone)
{
    store().setBool("SoundsEnabled", true);
    store().setInt("RestoreAreaA", 3);
    WindowMemory::remember(store(), {640, 480, false});
    reopen();
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
    EXPECT_EQ(store().getInt("RestoreAreaA"), 3);
    EXPECT_EQ(store().getInt("DesktopWindowWidth"), 640);
    EXPECT_EQ(store().getInt("DesktopWindowHeight"), 480);
    EXPECT_FALSE(store().getBool("DesktopFullscreen"));
}

// A remembered window fitted to the display it opens on: kept when it fits
// with its frame, shrunk keeping its shape when not, held to the minimum
// (480 x 320 here) where the display has room, always centred on it.
TEST(WindowFitTest, TheWindowAndItsFrameStayOnTheDisplay)
{
    struct Case {
        const char* what;
        int width, height;
        WindowRect usable;
        WindowRect expected;
    };
    const WindowRect fullHd{0, 0, 1920, 1080};
    // The frame takes 16 across and 48 down, so full HD leaves 1904 x 1032 for the window. 4K
    // shrinks to that height, 1032 * 16 / 9 = 1834 rounded down, and x is (1920 - 1834 - 16) / 2 =
    // 35. On the second display the width of 1264 is the limit, and y is 30 + (994 - 711 - 48) / 2
    // = 147. The position is that of the frame's corner, not of the picture inside it.
    const Case cases[] = {
        {"fits as it is", 1280, 720, fullHd, {312, 156, 1280, 720}},
        {"4K on full HD", 3840, 2160, fullHd, {35, 0, 1834, 1032}},
        {"the display's own size", 1920, 1080, fullHd, {35, 0, 1834, 1032}},
        {"4K on a second display with a panel", 3840, 2160, {1920, 30, 1280, 994}, {1920, 147, 1264, 711}},
        {"tall and narrow, then widened to the minimum", 1000, 3000, fullHd, {712, 0, 480, 1032}},
        {"below the minimum", 200, 100, fullHd, {712, 356, 480, 320}},
        {"a display smaller than the minimum", 1280, 720, {0, 0, 400, 300}, {0, 0, 384, 252}},
        {"no usable area at all", 1280, 720, {0, 0, 0, 0}, {-8, -24, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect r = WindowMemory::fit(c.width, c.height, c.usable, 480, 320);
        EXPECT_EQ(r, c.expected);
        // An empty area still gives a 1 x 1 window, which cannot lie inside it, so the bounds are
        // checked only where the side frames leave some width.
        if (c.usable.width > 2 * WindowMemory::kFrameSide) {
            EXPECT_GE(r.x, c.usable.x);
            EXPECT_GE(r.y, c.usable.y);
            EXPECT_LE(r.x + r.width + 2 * WindowMemory::kFrameSide, c.usable.x + c.usable.width);
            EXPECT_LE(r.y + r.height + WindowMemory::kFrameTop + WindowMemory::kFrameSide,
                      c.usable.y + c.usable.height);
        }
    }
}

} // namespace
