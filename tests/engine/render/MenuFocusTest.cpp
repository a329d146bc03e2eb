// Moving a menu's focus in space with the arrows and the mouse.
#include "RenderFixtures.h"

#include "core/Scene.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"

#include <vector>

namespace {

using eng::FocusDirection;
using eng::MenuFocus;
using eng::Vec2;

constexpr FocusDirection kLeft = FocusDirection::Left;
constexpr FocusDirection kRight = FocusDirection::Right;
constexpr FocusDirection kUp = FocusDirection::Up;
constexpr FocusDirection kDown = FocusDirection::Down;

struct Move {
    int from;
    FocusDirection direction;
    int to; // -1: nothing that way
};

void expectMoves(const std::vector<Vec2>& centres, const std::vector<Move>& moves)
{
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "from " << m.from << " going " << int(m.direction));
        EXPECT_EQ(MenuFocus::nearest(centres, m.from, m.direction), m.to);
    }
}

// One wide button above two side by side (Start over Story and Options).
TEST(MenuFocusTest, OneButtonAboveTwo)
{
    const std::vector<Vec2> centres{{160, 90}, {100, 60}, {220, 60}};
    expectMoves(centres, {
                             {0, kRight, 2},
                             {0, kLeft, 1},
                             {0, kDown, 1}, // a tie goes to the earlier button
                             {0, kUp, -1},
                             {1, kRight, 2}, // along the row, not up to the nearer Start
                             {1, kUp, 0},
                             {1, kLeft, -1},
                             {2, kLeft, 1},
                             {2, kUp, 0},
                             {2, kDown, -1},
                         });
}

// A panel: one button top right, two in a row, one below centred; and a
// confirmation's two buttons in a row.
TEST(MenuFocusTest, PanelsAndConfirmations)
{
    const std::vector<Vec2> panel{{214, 114}, {122, 92}, {198, 92}, {160, 72}};
    expectMoves(panel, {
                           {1, kRight, 2},
                           {2, kLeft, 1},
                           {1, kUp, 0},
                           {2, kUp, 0},
                           {3, kUp, 1},
                           {1, kDown, 3},
                           {2, kDown, 3},
                           {0, kDown, 2},
                           {0, kLeft, 2},
                       });
    const std::vector<Vec2> confirmation{{122, 75}, {198, 75}};
    expectMoves(confirmation, {{0, kRight, 1}, {1, kLeft, 0}, {0, kLeft, -1}, {0, kUp, -1}, {1, kDown, -1}});
    // Buttons on one line but less than a point apart count as level.
    expectMoves({{10, 10}, {10.5f, 40}}, {{0, kRight, -1}, {0, kUp, 1}});
    expectMoves({{10, 10}}, {{0, kRight, -1}, {1, kRight, -1}, {-1, kLeft, -1}});
}

// Real buttons in a menu: the focus always shows its highlight, moves with
// the arrows and the mouse, and presses what it is on.
class MenuFocusItemsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const Vec2 centre : {Vec2{50, 50}, Vec2{20, 20}, Vec2{80, 20}}) {
            eng::RefPtr<eng::MenuItemImage> item =
                eng::MenuItemImage::create(picture().get(), picture().get(), picture().get(),
                                           [this](eng::MenuItem* pressed) { presses.push_back(pressed); });
            item->setPosition(centre);
            items.push_back(item.get());
            list.push_back(item);
        }
        menu = eng::Menu::createWithArray(list);
        menu->setPosition(100, 0); // the menu itself moved: centres count in world space
        scene = eng::Scene::create();
        scene->addChild(menu.get());
    }
    static eng::RefPtr<eng::Sprite> picture()
    {
        return eng::Sprite::createWithTexture(rendertest::solidTexture(10, 10, {255, 255, 255, 255}).get());
    }
    void expectOnlyFocused(const eng::MenuItem* focused) const
    {
        for (const eng::MenuItem* item : items)
            EXPECT_EQ(item->isSelected(), item == focused);
    }

    std::vector<eng::RefPtr<eng::MenuItem>> list;
    std::vector<eng::MenuItem*> items;
    std::vector<eng::MenuItem*> presses;
    eng::RefPtr<eng::Menu> menu;
    eng::RefPtr<eng::Scene> scene;
    MenuFocus focus;
};

TEST_F(MenuFocusItemsTest, TheFocusedButtonIsHighlightedMovesAndPresses)
{
    focus.setItems(items, items[2]);
    expectOnlyFocused(items[2]);
    EXPECT_TRUE(focus.move(kLeft));
    expectOnlyFocused(items[1]);
    EXPECT_FALSE(focus.move(kLeft)) << "nothing further left";
    expectOnlyFocused(items[1]);
    EXPECT_TRUE(focus.move(kUp));
    EXPECT_TRUE(focus.activate());
    EXPECT_EQ(presses, (std::vector<eng::MenuItem*>{items[0]}));

    // A screen change: the new screen's safe choice, the old highlight gone.
    focus.setItems({items[1], items[2]}, items[1]);
    expectOnlyFocused(items[1]);
    // An initial button that is not among them falls back to the first.
    focus.setItems({items[2], nullptr, items[0]}, nullptr);
    expectOnlyFocused(items[2]);
    focus.clear();
    expectOnlyFocused(nullptr);
    EXPECT_FALSE(focus.activate());
    EXPECT_FALSE(focus.move(kUp));
}

TEST_F(MenuFocusItemsTest, TheMouseFocusesTheButtonUnderIt)
{
    focus.setItems(items, items[0]);
    EXPECT_TRUE(focus.hover({180, 22}));
    expectOnlyFocused(items[2]);
    EXPECT_FALSE(focus.hover({160, 80})) << "between buttons the focus stays";
    expectOnlyFocused(items[2]);
    EXPECT_FALSE(focus.hover({80, 20})) << "the menu's offset counts";

    items[1]->setEnabled(false);
    EXPECT_FALSE(focus.hover({120, 20}));
    items[1]->setEnabled(true);
    menu->setVisible(false);
    EXPECT_FALSE(focus.hover({120, 20})) << "a hidden menu takes no hover";
    menu->setVisible(true);
    EXPECT_TRUE(focus.hover({120, 20}));
    expectOnlyFocused(items[1]);
}

} // namespace
