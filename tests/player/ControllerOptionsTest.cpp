// The player's choices for the touch panel: three sizes, three opacities
// and a left-handed layout, each still answering a finger where it shows.
#include "PlayerFixture.h"

#include "core/Scene.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/PlayerOptions.h"

#include <string>
#include <vector>

namespace {

// Each row pairs option steps with the look they must give. Distances grow with the scale: the
// fire button sits 59 points from its edge in the classic look, 59 * 0.8 = 47.2 in the small one
// and 59 * 1.25 = 73.75 in the large one. The left-handed row swaps the signs, so the d-pad is
// counted from the right and the buttons from the left.
struct LookCase {
    const char* what;
    int size, opacity;
    bool left;
    float scale;
    int restingOpacity;
    eng::Vec2 dpad, fire, thrust; // x < 0: counted from the right edge
};

class ControllerOptionsTest : public PlayerFixture, public ::testing::WithParamInterface<LookCase> {};

INSTANTIATE_TEST_SUITE_P(
    Looks, ControllerOptionsTest,
    ::testing::Values(
        LookCase{"classic", 1, 2, false, 1.0f, 255, {41, 16}, {-59, 16}, {-23, 16}},
        LookCase{"small and faint", 0, 0, false, 0.8f, 96, {32.8f, 12.8f}, {-47.2f, 12.8f}, {-18.4f, 12.8f}},
        LookCase{"large, left-handed", 2, 1, true, 1.25f, 176, {-51.25f, 20}, {73.75f, 20}, {28.75f, 20}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_P(ControllerOptionsTest, ControlsTakeTheChosenSizeOpacityAndSide)
{
    const LookCase& c = GetParam();
    eng::Director::instance().setWinSizeInPixels({1280, 720});
    // The layer is never handed this object, so the choices have to reach it through state that
    // PlayerOptions shares. They are set before create(), which makes this a test of a layer that
    // starts with them, not of one changed while it shows.
    PlayerOptions options;
    options.setTouchSizeStep(c.size);
    options.setTouchOpacityStep(c.opacity);
    options.setLeftHanded(c.left);
    eng::RefPtr<ControllerLayer> layer = ControllerLayer::create();
    ASSERT_TRUE(layer);
    const eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    scene->addChild(layer.get());
    const float w = GameManager::sharedGameManager()->contentSize().width;
    // Resolves a row's x against the field width: -59 becomes w - 59, while 41 stays as it is.
    const auto at = [w](eng::Vec2 p) { return eng::Vec2{p.x < 0 ? w + p.x : p.x, p.y}; };
    struct Expected {
        int tag;
        eng::Vec2 position;
    } expected[] = {
        {ControllerLayer::kDpadTag, at(c.dpad)},
        {ControllerLayer::kFireTag, at(c.fire)},
        {ControllerLayer::kThrustTag, at(c.thrust)},
    };
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    int finger = 10;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.tag);
        eng::Node* control = layer->getChildByTag(e.tag);
        ASSERT_NE(control, nullptr);
        EXPECT_FLOAT_EQ(control->getPosition().x, e.position.x) << c.what;
        EXPECT_FLOAT_EQ(control->getPosition().y, e.position.y) << c.what;
        EXPECT_FLOAT_EQ(control->getScale(), c.scale);
        EXPECT_EQ(control->getOpacity(), c.restingOpacity);
    }

    // A finger near the outer edge of the enlarged or shrunken button still
    // lands on it; the d-pad's right half still turns right.
    const auto world = [](const eng::Node* node, eng::Vec2 offset) {
        // A node's position is in its parent's space, so the parent converts it. The node's own
        // scale does not apply there, which is why callers multiply their offsets by c.scale.
        return node->getParent()->convertToWorldSpace(
            {node->getPosition().x + offset.x, node->getPosition().y + offset.y});
    };
    eng::Node* fireBase = layer->getChildByTag(ControllerLayer::kFireTag);
    // 12 points from the centre at scale 1 becomes 9.6 on the small button and 15 on the large
    // one.
    const eng::Vec2 nearEdge = world(fireBase, {12 * c.scale, 0});
    touches.touchBegan(finger, nearEdge);
    // Read while the finger is still down, since the touch ends on the next line. The id then
    // moves on, so the d-pad is pressed by a different finger.
    EXPECT_TRUE(layer->getBbutton()->getActive()) << c.what;
    touches.touchEnded(finger++, nearEdge);
    const eng::Vec2 rightHalf = world(layer->getChildByTag(ControllerLayer::kDpadTag), {30 * c.scale, 0});
    touches.touchBegan(finger, rightHalf);
    // Right stays +1 in the left-handed row too: the pad changes sides but its directions are not
    // mirrored.
    EXPECT_EQ(layer->getDpad()->getVelocity().x, 1.0f) << c.what;
    touches.touchEnded(finger, rightHalf);
}

} // namespace

namespace {

class ReadyPromptTest : public PlayerFixture {
  protected:
    void TearDown() override
    {
        // The controls are a singleton, so held keys and the changed table would otherwise carry
        // over into the next test.
        eng::KeyboardControls::instance().releaseAll();
        eng::KeyboardControls::instance().setTable(eng::KeyboardControlsTable::defaults());
        PlayerFixture::TearDown();
    }
};

// The line under "Ready" follows the player's own keys and the device that
// pressed last, and blinks away with the picture.
TEST_F(ReadyPromptTest, ReadyNamesTheKeysOrButtonsInUse)
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::KeyboardControlsTable table = eng::KeyboardControlsTable::defaults();
    // One binding is changed per device and the other left at its default, so each prompt below
    // must mix both: "F" with the default "X", then the default "A" with "RB".
    ASSERT_TRUE(table.setKey(eng::ControlTarget::Primary, 0, "F").accepted());
    ASSERT_TRUE(table.setButton(eng::ControlTarget::Secondary, eng::GamepadButton::RightShoulder).accepted());
    ASSERT_TRUE(keys.setTable(table));
    const eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    const eng::RefPtr<ControllerLayer> layer = ControllerLayer::create();
    ASSERT_TRUE(layer);
    scene->addChild(layer.get());

    // Q appears in neither prompt; its press only makes the keyboard the device used last. It is
    // released at once so that nothing stays held.
    keys.keyDown("Q");
    keys.keyUp("Q");
    layer->blinkReady();
    runSteps(1);
    EXPECT_EQ(layer->readyPromptKeys(), (std::vector<std::string>{"F", "X"}));
    runSeconds(2.1);
    EXPECT_TRUE(layer->readyPromptKeys().empty()) << "gone with the Ready picture";

    keys.gamepadButton(eng::GamepadButton::Y, true);
    keys.gamepadButton(eng::GamepadButton::Y, false);
    layer->blinkReady();
    runSteps(1);
    EXPECT_EQ(layer->readyPromptKeys(), (std::vector<std::string>{"A", "RB"}));
}

} // namespace
