/*
 * Plays hand-made touches on menus of image buttons and toggles, then checks which item is hit,
 * highlighted and activated. Most touch tests call the menu's handlers directly in the order
 * began, moved, ended, and stop after a began that returns false. Button callbacks count into
 * local ints held by reference, so those ints have to outlive the buttons. The tests that need
 * several touch takers run a scene through the shared Director and its dispatcher instead, and
 * reset that singleton before and after so that one test's scene does not carry over into the
 * next.
 */
#include "RenderFixtures.h"

#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "render/Menu.h"
#include "render/MenuItem.h"

#include <vector>

namespace {

using eng::Menu;
using eng::MenuItem;
using eng::MenuItemImage;
using eng::MenuItemToggle;
using eng::RefPtr;
using eng::Sprite;
using eng::Touch;
using eng::Vec2;

RefPtr<Sprite> picture(eng::Color4B c) { return Sprite::createWithTexture(rendertest::solidTexture(10, 10, c).get()); }

// The first field is the finger's number. It stays 0 here, so touches made one after another count
// as the same finger.
Touch at(float x, float y) { return Touch{0, {x, y}, {x, y}}; }

// Ten by ten image buttons that count their activations.
class MenuTest : public ::testing::Test {
  protected:
    // The position is the button's centre: one at {20, 20} covers 15 to 25 on both axes, and the
    // touch points in the tests are chosen from that.
    RefPtr<MenuItemImage> button(Vec2 centre, int& activations)
    {
        RefPtr<MenuItemImage> item =
            MenuItemImage::create(picture({255, 0, 0, 255}).get(), picture({0, 255, 0, 255}).get(),
                                  picture({90, 90, 90, 255}).get(), [&activations](MenuItem*) { ++activations; });
        item->setPosition(centre);
        return item;
    }

    // A finger's whole gesture: down, moves, up. Returns whether the menu claimed it.
    static bool gesture(Menu& menu, const std::vector<Vec2>& path)
    {
        // The path needs at least one point, because front() on an empty vector is undefined.
        Touch t = at(path.front().x, path.front().y);
        if (!menu.onTouchBegan(t)) return false;
        // The last point is loaded into the touch but not sent as a move, so {inA, outside} lifts
        // at a place the menu has not been told about yet. A test that wants the finger to move
        // there first repeats the point, as in {inA, outside, outside}.
        for (std::size_t i = 1; i < path.size(); ++i) {
            t = at(path[i].x, path[i].y);
            if (i + 1 < path.size()) menu.onTouchMoved(t);
        }
        menu.onTouchEnded(t);
        return true;
    }
};

TEST_F(MenuTest, SelectsOnDownAndActivatesOnlyOnReleaseInsideTheSameItem)
{
    // Item A covers 15 to 25 on both axes and B covers 45 to 55 by 15 to 25. So edgeA is exactly
    // A's corner, and outside is clear of both.
    constexpr Vec2 inA{21, 19}, edgeA{25, 25}, inB{50, 20}, outside{80, 80};
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        bool claimed;
        int activationsA, activationsB;
    };
    // The item under the finger at touch down owns the gesture. Sliding from A to B and lifting
    // there activates neither, while leaving A and coming back still activates A. A touch that
    // starts outside is refused at once, even if it would have ended on A.
    const Case cases[] = {
        {"tap", {inA, inA}, true, 1, 0},
        {"edge counts as inside", {edgeA, edgeA}, true, 1, 0},
        {"slide off and lift", {inA, outside, outside}, true, 0, 0},
        {"slide off and back", {inA, outside, inA, inA}, true, 1, 0},
        {"slide onto another item", {inA, inB, inB}, true, 0, 0},
        {"lift outside without moving", {inA, outside}, true, 0, 0},
        {"down outside every item", {outside, inA}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int a = 0, b = 0;
        // The buttons are temporaries whose RefPtrs die at the end of this statement, so from then
        // on they live through the menu's own references.
        const RefPtr<Menu> menu = Menu::create({button({20, 20}, a).get(), button({50, 20}, b).get()});
        EXPECT_EQ(gesture(*menu, c.path), c.claimed) << c.what;
        EXPECT_EQ(a, c.activationsA) << c.what;
        EXPECT_EQ(b, c.activationsB) << c.what;
    }
}

TEST_F(MenuTest, SelectionFollowsTheFinger)
{
    int count = 0;
    const RefPtr<MenuItemImage> item = button({20, 20}, count);
    const RefPtr<Menu> menu = Menu::create({item.get()});
    Touch t = at(20, 20);
    ASSERT_TRUE(menu->onTouchBegan(t));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item drops the highlight but not the gesture: the next move back onto it selects
    // it again without a new touch down.
    t = at(90, 90);
    menu->onTouchMoved(t);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    t = at(20, 20);
    menu->onTouchMoved(t);
    EXPECT_TRUE(item->isSelected());
    // The finger is over the selected item at this moment, so a release would activate it. A
    // cancel has to clear the highlight and leave the count at 0.
    menu->onTouchCancelled(t);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(count, 0);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusTakeNoTouch)
{
    // HideMenuParent leaves the menu's own visible flag set, so the menu must also take its
    // ancestors' visibility into account before it claims a touch.
    enum class Change { DisableItem, HideItem, DisableMenu, HideMenuParent };
    for (const Change change : {Change::DisableItem, Change::HideItem, Change::DisableMenu, Change::HideMenuParent}) {
        int count = 0;
        const RefPtr<MenuItemImage> item = button({20, 20}, count);
        const RefPtr<Menu> menu = Menu::create({item.get()});
        const RefPtr<eng::Node> parent = eng::Node::create();
        parent->addChild(menu.get());
        switch (change) {
        case Change::DisableItem:
            item->setEnabled(false);
            break;
        case Change::HideItem:
            item->setVisible(false);
            break;
        case Change::DisableMenu:
            menu->setEnabled(false);
            break;
        case Change::HideMenuParent:
            parent->setVisible(false);
            break;
        }
        EXPECT_FALSE(gesture(*menu, {{20, 20}, {20, 20}})) << int(change);
        EXPECT_EQ(count, 0) << int(change);
    }
}

TEST_F(MenuTest, TurningOffDuringAGestureCancelsTheActivation)
{
    for (const bool disableMenu : {true, false}) {
        int count = 0;
        const RefPtr<MenuItemImage> item = button({20, 20}, count);
        const RefPtr<Menu> menu = Menu::create({item.get()});
        Touch t = at(20, 20);
        ASSERT_TRUE(menu->onTouchBegan(t));
        if (disableMenu)
            menu->setEnabled(false);
        else
            item->setEnabled(false);
        // The release is inside the item, so the only thing that can hold back the callback is the
        // state changed since touch down. The highlight has to go as well, or the button would
        // stay drawn as pressed.
        menu->onTouchEnded(t);
        EXPECT_EQ(count, 0) << disableMenu;
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuTest, OneFingerAtATime)
{
    int count = 0;
    const RefPtr<Menu> menu = Menu::create({button({20, 20}, count).get()});
    // Both touches are at the same spot on the button and differ only in finger number, so the
    // second is refused because of the gesture under way and not because of its position.
    Touch first = at(20, 20), second{1, {20, 20}, {20, 20}};
    EXPECT_TRUE(menu->onTouchBegan(first));
    EXPECT_FALSE(menu->onTouchBegan(second));
    menu->onTouchEnded(first);
    EXPECT_EQ(count, 1);
}

TEST_F(MenuTest, HitTestUsesTheTopmostItemInTheMenusOwnSpace)
{
    int under = 0, over = 0;
    const RefPtr<Menu> menu = Menu::create({button({20, 20}, under).get(), button({24, 20}, over).get()});
    const RefPtr<eng::Node> parent = eng::Node::create();
    // World x is 100 + 2 * menu x and world y is 2 * menu y. The touch at {141, 40} becomes {20.5,
    // 20}, inside both boxes; the later child wins there although the earlier one's centre is
    // closer.
    parent->setPosition(100, 0);
    parent->setScale(2);
    parent->addChild(menu.get());

    // Item boxes are (15..25) and (19..29) in menu points: world x 130..150 and 138..158.
    EXPECT_EQ(menu->itemForTouch({141, 40}), menu->getChildren()[1].get());
    EXPECT_EQ(menu->itemForTouch({132, 40}), menu->getChildren()[0].get());
    // Read as menu points, {22, 20} would hit both buttons. Converted from world space it is {-39,
    // 10}, which hits neither.
    EXPECT_EQ(menu->itemForTouch({22, 20}), nullptr);
    EXPECT_TRUE(gesture(*menu, {{141, 40}, {141, 40}}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(MenuTest, ImageItemShowsOnePictureForItsState)
{
    int count = 0;
    const RefPtr<MenuItemImage> item = button({0, 0}, count);
    EXPECT_EQ(item->getContentSize(), (eng::Size{10, 10}));
    // The order is normal, selected, disabled; exactly one entry should be true in every state
    // checked here.
    const auto shown = [&item] {
        return std::vector<bool>{item->getNormalImage()->isVisible(), item->getSelectedImage()->isVisible(),
                                 item->getDisabledImage()->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // The item is still selected at this point, so this shows that the disabled picture takes
    // precedence over the selected one.
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    item->setEnabled(true);
    item->unselected();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

    const RefPtr<MenuItemImage> plain = MenuItemImage::create(picture({1, 1, 1, 255}).get(), nullptr, nullptr, nullptr);
    plain->selected();
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible()); // missing pictures fall back to normal
    plain->activate();                                 // no callback: nothing happens
    // The normal picture is the one the others fall back to, so creation without it gives a null
    // pointer.
    EXPECT_FALSE(MenuItemImage::create(nullptr, picture({}).get(), nullptr, nullptr));
}

TEST_F(MenuTest, OpacityReachesEveryPicture)
{
    int count = 0;
    const RefPtr<MenuItemImage> a = button({0, 0}, count), b = button({0, 0}, count);
    // A toggle has just its current sub-item as a child, so b is outside the node tree here. The
    // opacity must be passed to the sub-items themselves, or b would appear with its old value
    // when the toggle switches to it.
    const RefPtr<MenuItemToggle> toggle = MenuItemToggle::create({a, b}, nullptr);
    toggle->setOpacity(70);
    for (MenuItemImage* item : {a.get(), b.get()}) {
        for (Sprite* s : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            EXPECT_EQ(s->getOpacity(), 70);
        }
    }
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsOnActivation)
{
    int unused = 0;
    std::vector<unsigned> seen;
    // The callback reads the index while it runs, so the recorded values show that the toggle
    // advances first and calls back afterwards.
    const RefPtr<MenuItemToggle> toggle = MenuItemToggle::create(
        {button({0, 0}, unused), button({0, 0}, unused), button({0, 0}, unused)},
        [&seen](MenuItem* item) { seen.push_back(static_cast<MenuItemToggle*>(item)->getSelectedIndex()); });
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getContentSize(), (eng::Size{10, 10}));
    // Starting from index 0, four activations give 1, 2, 0 and 1; the third wraps around after the
    // last of the three sub-items.
    for (int i = 0; i < 4; ++i)
        toggle->activate();
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getChildren()[0].get(), toggle->selectedItem());

    toggle->setSelectedIndex(7); // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->selectedItem(), toggle->getSubItems()[2].get());

    // Activating a disabled toggle must leave the index at 2. Sub-item 0 is not the one shown, so
    // its state proves that disabling reaches the hidden sub-items too.
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    EXPECT_FALSE(toggle->getSubItems()[0]->isEnabled());
    EXPECT_FALSE(MenuItemToggle::create({}, nullptr));
}

TEST_F(MenuTest, AlignmentStacksItemsAroundTheOrigin)
{
    int count = 0;
    const RefPtr<MenuItemImage> a = button({}, count), b = button({}, count);
    // The layout has to use the scaled size: b counts as 20 points, not 10.
    b->setScale(2);
    const RefPtr<Menu> menu = Menu::create({a.get(), b.get()});
    // The column is 35 high and centred on 0, so its top is at 17.5. Item a's centre is 17.5 - 5 =
    // 12.5, and b's is 17.5 - 10 - 5 - 10 = -7.5.
    menu->alignItemsVerticallyWithPadding(5); // 10 + 5 + 20 high
    EXPECT_EQ(a->getPosition(), (Vec2{0, 12.5f}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, -7.5f}));
    // The row is 32 wide and starts at -16, which puts a at -16 + 5 = -11 and b at -16 + 10 + 2 +
    // 10 = 6. Both y values return to 0, so nothing of the column remains.
    menu->alignItemsHorizontallyWithPadding(2); // 10 + 2 + 20 wide
    EXPECT_EQ(a->getPosition(), (Vec2{-11, 0}));
    EXPECT_EQ(b->getPosition(), (Vec2{6, 0}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    const RefPtr<eng::Node> parent = eng::Node::create();
    // A plain pointer, so that the test itself holds no reference that would keep the menu alive
    // during the callback.
    Menu* menuSeen = nullptr;
    RefPtr<MenuItemImage> item = MenuItemImage::create(picture({255, 0, 0, 255}).get(), nullptr, nullptr,
                                                       [&parent](MenuItem*) { parent->removeAllChildren(); });
    item->setPosition(20, 20);
    {
        const RefPtr<Menu> menu = Menu::create({item.get()});
        parent->addChild(menu.get());
        menuSeen = menu.get();
    }
    item.reset(); // the menu's tree holds the only references now
    // The callback takes the menu out of its parent while the menu's onTouchEnded is still
    // running, so menu and item must survive until that call returns. Afterwards menuSeen may
    // dangle; gesture does not touch the menu after the release, and the test looks only at the
    // parent.
    EXPECT_TRUE(gesture(*menuSeen, {{20, 20}, {20, 20}}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Through the real dispatcher: a running menu takes touches before ordinary
// layers and swallows the ones it claims.
TEST_F(MenuTest, RunningMenuTakesTouchesBeforeLayers)
{
    // Claims whatever touch reaches it, so a count of 0 means that the menu swallowed the touch.
    struct CountingLayer : eng::Layer {
        int began = 0;
        bool onTouchBegan(Touch&) override
        {
            ++began;
            return true;
        }
    };
    eng::Director::instance().reset();
    int count = 0;
    const RefPtr<eng::Scene> scene = eng::Scene::create();
    const RefPtr<CountingLayer> layer(new CountingLayer());
    layer->init();
    layer->setTouchEnabled(true);
    scene->addChild(layer.get());
    const RefPtr<Menu> menu = Menu::create({button({20, 20}, count).get()});
    scene->addChild(menu.get());
    eng::Director::instance().runWithScene(scene.get());

    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchBegan(3, {20, 20});
    touches.touchEnded(3, {20, 20});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(layer->began, 0);
    touches.touchBegan(4, {90, 90}); // no item there: the layer gets it
    touches.touchEnded(4, {90, 90});
    EXPECT_EQ(layer->began, 1);
    eng::Director::instance().reset();
}

// Two ten-point buttons 14 points apart, each its own menu (as the game's
// screens make them), with touch areas grown to 16 x 16 that overlap
// between y = 26 and 28: the finger goes to the nearest picture, whichever
// menu registered first; beyond every touch area it goes to the layer below.
TEST_F(MenuTest, GrownTouchAreasGoToTheNearestPictureAcrossMenus)
{
    struct CountingLayer : eng::Layer {
        int began = 0;
        bool onTouchBegan(Touch&) override
        {
            ++began;
            return true;
        }
    };
    struct Case {
        const char* what;
        Vec2 at;
        int lower, upper, layer;
    };
    // The lower touch area spans 12 to 28 on both axes, the upper one 26 to 42 in y; the pictures
    // end at y = 25 and begin at y = 29. At y = 26.5 the distances are 1.5 and 2.5, so the lower
    // wins; at 27.5 they are swapped. x = 29 lies just past both areas.
    const Case cases[] = {
        {"on the lower picture", {20, 20}, 1, 0, 0},
        {"in the lower one's grown area only", {27, 13}, 1, 0, 0},
        {"in the overlap, nearer the lower", {20, 26.5f}, 1, 0, 0},
        {"in the overlap, nearer the upper", {20, 27.5f}, 0, 1, 0},
        {"beyond both grown areas", {29, 20}, 0, 0, 1},
    };
    // Running each case with both orders of adding the menus shows that distance decides and not
    // which menu came first.
    for (const bool upperFirst : {false, true}) {
        for (const Case& c : cases) {
            // Each case needs a fresh dispatcher, or menus from the previous one could still take
            // the touch.
            eng::Director::instance().reset();
            int lower = 0, upper = 0;
            const RefPtr<eng::Scene> scene = eng::Scene::create();
            const RefPtr<CountingLayer> layer(new CountingLayer());
            layer->init();
            layer->setTouchEnabled(true);
            scene->addChild(layer.get());
            RefPtr<MenuItemImage> lowerItem = button({20, 20}, lower);
            RefPtr<MenuItemImage> upperItem = button({20, 34}, upper);
            for (MenuItemImage* item : {lowerItem.get(), upperItem.get()})
                item->setMinimumTouchSize({16, 16});
            const RefPtr<Menu> lowerMenu = Menu::create({lowerItem.get()});
            const RefPtr<Menu> upperMenu = Menu::create({upperItem.get()});
            scene->addChild((upperFirst ? upperMenu : lowerMenu).get());
            scene->addChild((upperFirst ? lowerMenu : upperMenu).get());
            eng::Director::instance().runWithScene(scene.get());
            eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
            touches.touchBegan(1, c.at);
            touches.touchEnded(1, c.at);
            EXPECT_EQ(lower, c.lower) << c.what << (upperFirst ? ", upper menu first" : "");
            EXPECT_EQ(upper, c.upper) << c.what << (upperFirst ? ", upper menu first" : "");
            EXPECT_EQ(layer->began, c.layer) << c.what;
        }
    }
    eng::Director::instance().reset();
}

TEST_F(MenuTest, WithinOneMenuTheNearestPictureWinsAndThePictureKeepsItsSize)
{
    int left = 0, right = 0;
    RefPtr<MenuItemImage> leftItem = button({20, 20}, left);
    RefPtr<MenuItemImage> rightItem = button({34, 20}, right);
    leftItem->setMinimumTouchSize({20, 30});
    rightItem->setMinimumTouchSize({20, 30});
    const RefPtr<Menu> menu = Menu::create({leftItem.get(), rightItem.get()});
    EXPECT_EQ(leftItem->rect().size, (eng::Size{10, 10}));
    // The area grows evenly around the centre {20, 20}: half of 20 x 30 is 10 and 15, so the
    // corner is at {10, 5}. The picture's own rect stays 10 x 10.
    EXPECT_EQ(leftItem->touchRect(), (eng::Rect{{10, 5}, {20, 30}}));
    struct Case {
        Vec2 at;
        const MenuItem* expected;
    };
    // At x = 26.5 the left picture, ending at 25, is 1.5 away and the right one, starting at 29,
    // is 2.5 away; at 27.5 it is the other way round. y = 33 is inside both areas, which end at
    // 35, while y = 36 and x = 9 are just beyond them.
    const Case cases[] = {
        {{26.5f, 33}, leftItem.get()}, {{27.5f, 33}, rightItem.get()}, {{20, 36}, nullptr}, {{9, 20}, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(menu->itemForTouch(c.at), c.expected) << c.at.x << ", " << c.at.y;
}

} // namespace
