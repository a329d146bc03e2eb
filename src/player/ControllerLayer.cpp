/*
 * Builds the on-screen d-pad, fire, thrust and pause controls with the blinking ready text, and
 * keeps their pictures in step with the input. init() lays everything out and starts a tick that
 * reads the d-pad for its picture and the pause button for the menu. onEnter() binds keyboard
 * input to these same controls and onExit() unbinds it, so the tick need not know whether a key or
 * a finger moved them. A key press fades the controls out and a touch fades them back in.
 */
#include "player/ControllerLayer.h"

#include "actions/Actions.h"
#include "input/KeyboardControls.h"
#include "manager/ControlPrompts.h"
#include "manager/GameManager.h"
#include "manager/PlayerOptions.h"
#include "render/Sprite.h"

namespace {

// How often the d-pad picture and the pause button are checked, in seconds.
constexpr float kTick = 1.0f / 60.0f;
constexpr int kBatchCapacity = 29;
constexpr float kReadyBlinkSeconds = 2.0f;
// 8 blinks in 2 seconds, so 4 a second.
constexpr unsigned kReadyBlinkTimes = 8;

// Where the controls sit and how large their touch areas are, in points
// from the bottom-left corner; x of the right-hand controls counts back from
// the right edge.
struct ControlLayout {
    eng::Vec2 dpad;
    eng::Size dpadArea;
    float pauseY;
    float fireFromRight;
    float thrustFromRight;
    float buttonsY;
    eng::Size buttonArea;
};

// The values follow the field order of ControlLayout. They hold for the middle size step; place()
// multiplies the distances by controlScale.
constexpr ControlLayout kPhone{{41, 16}, {86, 30}, 16, 59, 23, 16, {30, 30}};
constexpr ControlLayout kTablet{{34, 19}, {74, 36}, 19, 49, 19, 19, {30, 36}};
constexpr eng::Size kPauseArea{30, 30};
// On the phone fire and thrust are 59 - 23 = 36 points apart, twice this radius, so their circles
// just meet. On the tablet they are 30 apart and overlap by 6.
constexpr float kActionButtonRadius = 18;
// Fire and thrust sit side by side: a finger slides from one onto the other.
constexpr int kActionSlideGroup = 1;

// The player's size and opacity steps (PlayerOptions); the middle size and
// the full opacity are the classic look.
constexpr float kSizeSteps[PlayerOptions::kSteps] = {0.8f, 1.0f, 1.25f};
// Out of 255, so the lowest step shows the controls at about 38 percent.
constexpr std::uint8_t kOpacitySteps[PlayerOptions::kSteps] = {96, 176, 255};

eng::RefPtr<eng::Sprite> picture(const char* name) { return eng::Sprite::createWithSpriteFrameName(name); }

} // namespace

eng::RefPtr<ControllerLayer> ControllerLayer::create() { return eng::createWithInit<ControllerLayer>(); }

bool ControllerLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    const bool tablet = manager->isiPad();
    const ControlLayout& layout = tablet ? kTablet : kPhone;
    // The layout may be a replay's; how opaque the controls show is only looks.
    const TouchLayout touch = manager->touchLayout();
    // sizeStep is used directly as an index and has to be below PlayerOptions::kSteps.
    controlScale = kSizeSteps[touch.sizeStep];
    shownOpacity = kOpacitySteps[PlayerOptions().touchOpacityStep()];
    leftHanded = touch.leftHanded;
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    spriteBatch = batch.get();
    // Set before any control is built: place() needs screenSize, controlScale and leftHanded, and
    // addReadyPrompt() needs screenSize.
    screenSize = manager->contentSize();
    const float w = screenSize.width;

    if (eng::RefPtr<eng::Sprite> ready = picture("Text-Ready.png")) {
        ready->setPosition(w / 2, screenSize.height / 2);
        ready->setVisible(false);
        readyText = ready.get();
        // The ready text is drawn with the batch when there is one and otherwise hangs directly on
        // the layer, so it appears either way.
        if (spriteBatch != nullptr) {
            spriteBatch->addChild(ready.get(), kReadyZ, kReadyTag);
        } else {
            addChild(ready.get(), kReadyZ, kReadyTag);
        }
    }

    addReadyPrompt();
    addDpad(tablet);
    // Pause stays in the middle for left-handed players too, so it does not go through place().
    // Its height alone follows the size step.
    pauseButton = addButton({w / 2, layout.pauseY * controlScale}, kPauseArea, eng::VirtualButton::kDefaultRadius,
                            tablet ? "Controller-Pause-iPad.png" : "Controller-Pause.png",
                            tablet ? "Controller-Pause-Down-iPad.png" : "Controller-Pause-Down.png", kPauseTag);
    bButton = addButton(place({layout.fireFromRight, layout.buttonsY}, true), layout.buttonArea, kActionButtonRadius,
                        tablet ? "Controller-Fire-iPad.png" : "Controller-Fire.png",
                        tablet ? "Controller-Fire-Down-iPad.png" : "Controller-Fire-Down.png", kFireTag);
    aButton = addButton(place({layout.thrustFromRight, layout.buttonsY}, true), layout.buttonArea, kActionButtonRadius,
                        tablet ? "Controller-Thrust-iPad.png" : "Controller-Thrust.png",
                        tablet ? "Controller-Thrust-Down-iPad.png" : "Controller-Thrust-Down.png", kThrustTag);
    // Pause is left out of the group.
    for (const eng::RefPtr<eng::VirtualButton>& button : {bButton, aButton})
        button->setSlideGroup(kActionSlideGroup);
    // Has to follow the addDpad() and addButton() calls, because touchControlPictures() finds each
    // button's base as the button's parent. Cascading passes the opacity of a base on to the
    // pictures inside it.
    for (eng::Node* control : touchControlPictures()) {
        control->setCascadeOpacityEnabled(true);
        control->setScale(controlScale);
        control->setOpacity(shownOpacity);
    }

    if (batch) addChild(batch.get());
    // The layer only watches touches, to bring the controls back when one begins. It does not
    // swallow them, so the controls still get theirs.
    setTouchPriority(kTouchWatchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    schedule(&ControllerLayer::controllerTick, kTick);
    return true;
}

void ControllerLayer::addDpad(bool tablet)
{
    // Same choice of layout as in init(), so both must be given the same tablet flag.
    const ControlLayout& layout = tablet ? kTablet : kPhone;
    dpadBase = eng::JoystickSkinnedBase::create();
    dpadBase->setPosition(place(layout.dpad, false));
    if (eng::RefPtr<eng::Sprite> background = picture(tablet ? "Controller-DPad-iPad.png" : "Controller-DPad.png")) {
        dpadBase->setBackgroundSprite(background.get());
    }
    dpad = eng::VirtualJoystick::create({{0, 0}, layout.dpadArea});
    // Two directions and no dead centre: x is exactly -1 on the left half,
    // +1 on the right half and 0 untouched.
    dpad->setIsDPad(true);
    dpad->setNumberOfDirections(2);
    dpad->setDeadRadius(0);
    // Half the width of the area: 43 points on the phone, 37 on the tablet.
    dpad->setJoystickRadius(layout.dpadArea.width / 2);
    dpadBase->setJoystick(dpad.get());
    // This tag lasts only until showDpadPicture() puts its own in place, so later code reaches the
    // base through dpadBase and not by tag.
    addChild(dpadBase.get(), kControlZ, kDpadTag);
}

// Wraps a button in a base that carries its pictures, adds the base to the layer and returns the
// button. The base is not returned; it is reached later as the button's parent.
eng::RefPtr<eng::VirtualButton> ControllerLayer::addButton(eng::Vec2 position, eng::Size area, float radius,
                                                           const char* pictureName, const char* pressedName, int tag)
{
    eng::RefPtr<eng::ButtonSkinnedBase> base = eng::ButtonSkinnedBase::create();
    base->setPosition(position);
    // Disabled and activated look like the resting picture.
    base->setDefaultSprite(picture(pictureName).get());
    // Each state gets a sprite of its own, since a node can have only one parent.
    base->setActivatedSprite(picture(pictureName).get());
    base->setDisabledSprite(picture(pictureName).get());
    base->setPressSprite(picture(pressedName).get());
    eng::RefPtr<eng::VirtualButton> button = eng::VirtualButton::create({{0, 0}, area});
    button->setRadius(radius);
    // Active exactly while a finger (or a bound key) is on it.
    button->setIsHoldable(true);
    button->setIsToggleable(false);
    base->setButton(button.get());
    addChild(base.get(), kControlZ, tag);
    return button;
}

// A control's place from its distance to its corner: the bottom left for
// the d-pad, the bottom right for the buttons, the other way round when
// left-handed; larger controls keep their distance in their own size.
eng::Vec2 ControllerLayer::place(eng::Vec2 fromCorner, bool rightSide) const
{
    const eng::Vec2 scaled{fromCorner.x * controlScale, fromCorner.y * controlScale};
    const bool fromRight = rightSide != leftHanded;
    return {fromRight ? screenSize.width - scaled.x : scaled.x, scaled.y};
}

void ControllerLayer::controllerTick(float dt) { applyController(getDpad(), nullptr, dt); }

void ControllerLayer::applyController(eng::VirtualJoystick* joystick, eng::Node*, float)
{
    // Without a joystick x counts as 0, which shows the centred picture.
    const float x = joystick != nullptr ? joystick->getVelocity().x : 0.0f;
    // Comparing floats exactly works here because addDpad() sets up two directions and no dead
    // centre, which leaves only -1, 0 and +1.
    if (x == -1.0f) {
        showDpadPicture("Controller-DPad-Left.png", "Controller-DPad-Left-iPad.png", kDpadPictureLeft);
    } else if (x == 1.0f) {
        showDpadPicture("Controller-DPad-Right.png", "Controller-DPad-Right-iPad.png", kDpadPictureRight);
    } else {
        showDpadPicture("Controller-DPad.png", "Controller-DPad-iPad.png", kDpadPictureCentre);
    }
    // Reads the button's state and not a touch, so a bound key opens the menu by the same path as
    // a finger.
    if (pauseButton && pauseButton->getActive()) {
        GameManager::sharedGameManager()->playSoundEffect("SFX_PAUSE");
        openPauseMenu();
    }
}

void ControllerLayer::showDpadPicture(const char* phoneName, const char* tabletName, int tag)
{
    if (!dpadBase) return;
    const bool tablet = GameManager::sharedGameManager()->isiPad();
    // If the picture is not found the previous one stays, but the tag below still changes.
    if (eng::RefPtr<eng::Sprite> background = picture(tablet ? tabletName : phoneName)) {
        dpadBase->setBackgroundSprite(background.get());
    }
    // The base's tag tells which side is shown.
    dpadBase->setTag(tag);
}

void ControllerLayer::openPauseMenu()
{
    // Without a listener the request is dropped.
    if (playEvents != nullptr) playEvents->pauseRequested();
}

void ControllerLayer::addReadyPrompt()
{
    eng::RefPtr<eng::Node> prompt = eng::Node::create();
    // Cut to a whole number so the captions sit on whole points: a width of 375 gives 187, not
    // 187.5.
    const float cx = float(int(screenSize.width / 2));
    const float y = screenSize.height / 2 - 16;
    struct Part {
        const char* caption;
        float captionX, keyX;
    };
    // On a screen 480 points wide the fire caption is at x = 184 with its key at 216, and the
    // thrust caption at 264 with its key at 298. The order matches promptKeys: 0 is fire, 1 is
    // thrust.
    const Part parts[] = {{"Options-Action-Fire.png", cx - 56, cx - 24},
                          {"Options-Action-Thrust.png", cx + 24, cx + 58}};
    for (int i = 0; i < 2; ++i) {
        if (eng::RefPtr<eng::Sprite> caption = picture(parts[i].caption)) {
            caption->setPosition(parts[i].captionX, y);
            prompt->addChild(caption.get());
        }
        // Made empty; blinkReady() fills in the names, so they match the input in use when the
        // prompt appears.
        if (eng::RefPtr<eng::LabelBMFont> key = eng::LabelBMFont::create("", "whiteletters.fnt")) {
            key->setPosition(parts[i].keyX, y);
            prompt->addChild(key.get());
            promptKeys[i] = key.get();
        }
    }
    prompt->setVisible(false);
    addChild(prompt.get(), kReadyZ, kReadyPromptTag);
    readyPrompt = prompt.get();
}

std::vector<std::string> ControllerLayer::readyPromptKeys() const
{
    // Blinking turns visibility off and on, so a hidden prompt with an action still running counts
    // as shown.
    if (readyPrompt == nullptr || (!readyPrompt->isVisible() && readyPrompt->numberOfRunningActions() == 0)) return {};
    std::vector<std::string> keys;
    // A label that is missing gives an empty string, which keeps fire at 0 and thrust at 1.
    for (const eng::LabelBMFont* key : promptKeys)
        keys.push_back(key != nullptr ? key->getString() : std::string());
    return keys;
}

void ControllerLayer::blinkReady()
{
    const std::string fire = ControlPrompts::inputName(eng::ControlTarget::Primary);
    // With no name for the fire input there is nothing to explain, so the prompt stays out and the
    // ready text blinks alone.
    if (readyPrompt != nullptr && !fire.empty()) {
        if (promptKeys[0] != nullptr) promptKeys[0]->setString(fire);
        if (promptKeys[1] != nullptr)
            promptKeys[1]->setString(ControlPrompts::inputName(eng::ControlTarget::Secondary));
        // A second call during a blink starts it over. Show comes first because the prompt may be
        // hidden at that moment, and Hide makes sure it ends hidden.
        readyPrompt->stopAllActions();
        readyPrompt->runAction(
            eng::Sequence::create(
                {eng::Show::create(), eng::Blink::create(kReadyBlinkSeconds, kReadyBlinkTimes), eng::Hide::create()})
                .get());
    }
    if (readyText == nullptr) return;
    readyText->stopAllActions();
    // Builds a second sequence of the same length, since a running action belongs to one node.
    // Both start together and so blink in step.
    readyText->runAction(
        eng::Sequence::create(
            {eng::Show::create(), eng::Blink::create(kReadyBlinkSeconds, kReadyBlinkTimes), eng::Hide::create()})
            .get());
}

// Also covers a layer destroyed without onExit(), which would leave the keyboard with a dangling
// listener.
ControllerLayer::~ControllerLayer() { eng::KeyboardControls::instance().removeListener(this); }

void ControllerLayer::onEnter()
{
    eng::Layer::onEnter();
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    keys.addListener(this);
    // Primary is fire and Secondary is thrust, the same pairing blinkReady() uses for the names in
    // the prompt.
    keys.bindJoystick(dpad.get());
    keys.bindButton(eng::ButtonRole::Primary, bButton.get());
    keys.bindButton(eng::ButtonRole::Secondary, aButton.get());
    keys.bindButton(eng::ButtonRole::Start, pauseButton.get());
}

void ControllerLayer::onExit()
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    keys.removeListener(this);
    // Undoes every binding made in onEnter(); a control bound there has to be listed here too, or
    // the keyboard keeps it after the layer has left.
    for (eng::Node* control : {static_cast<eng::Node*>(dpad.get()), static_cast<eng::Node*>(pauseButton.get()),
                               static_cast<eng::Node*>(bButton.get()), static_cast<eng::Node*>(aButton.get())}) {
        if (control != nullptr) keys.unbind(control);
    }
    eng::Layer::onExit();
}

void ControllerLayer::onKeyDown(const std::string& /*keyName*/) { showTouchControls(false); }

// Sees the touch and lets it go on to the controls and the level.
bool ControllerLayer::onTouchBegan(eng::Touch& /*touch*/)
{
    showTouchControls(true);
    return false;
}

void ControllerLayer::showTouchControls(bool shown)
{
    // Without this check each further key press or touch would start the fade again.
    if (shown == touchControls) return;
    touchControls = shown;
    for (eng::Node* control : touchControlPictures()) {
        // Ends a fade still under way, so that two do not pull the opacity in opposite directions.
        // The new one starts from the opacity reached so far. Hiding only takes the opacity to 0;
        // the nodes stay in place.
        control->stopAllActions();
        control->runAction(eng::FadeTo::create(kFadeSeconds, shown ? shownOpacity : 0).get());
    }
}

// The skinned bases of the d-pad, fire, thrust and pause (the d-pad's tag
// tells its picture, so the bases are found through the controls).
std::vector<eng::Node*> ControllerLayer::touchControlPictures() const
{
    // The pointers are borrowed and good only while the controls live. A control not yet built is
    // left out, so callers need no null checks.
    std::vector<eng::Node*> bases;
    if (dpadBase) bases.push_back(dpadBase.get());
    for (const eng::RefPtr<eng::VirtualButton>& button : {bButton, aButton, pauseButton}) {
        if (button && button->getParent() != nullptr) bases.push_back(button->getParent());
    }
    return bases;
}
