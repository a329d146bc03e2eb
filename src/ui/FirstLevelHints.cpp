/*
 * Builds all the hint lines at once, transparent and on the same spot, and gives each an action
 * sequence that fades it in and out in its own time slot. createFor decides whether a level start
 * gets hints and records that in the user store; create and init build them for whichever input
 * they are given. A table drives the contents: a row with an action pairs its caption with the
 * controls, a row without one sets a picture before the caption.
 */
#include "ui/FirstLevelHints.h"

#include "actions/Actions.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"
#include "render/LabelBMFont.h"
#include "render/Sprite.h"
#include "ui/ControlNames.h"

#include <optional>

namespace {

constexpr const char* kFont = "whiteletters.fnt";
constexpr float kControlScale = 0.5f;
constexpr int kHintTagBase = 1;

// A hint: a caption and what does it (an action's keys, or its on-screen
// control for touch), or a picture and a line.
struct Hint {
    const char* caption;
    std::optional<PlayAction> action;
    const char* control; // for touch; with no action, the picture before the caption
};
// Row order is showing order: the row number sets both the line's delay and its tag.
constexpr Hint kHintRows[FirstLevelHints::kHints] = {
    {"HowToPlay-TurnLeft.png", PlayAction::TurnLeft, "Controller-DPad-Left.png"},
    {"HowToPlay-Thrust.png", PlayAction::Thrust, "Controller-Thrust.png"},
    {"HowToPlay-Fire.png", PlayAction::Fire, "Controller-Fire.png"},
    {"HowToPlay-Astronauts.png", std::nullopt, "Astronaut-1000.png"},
    {"HowToPlay-FuelText.png", std::nullopt, "Power-Up-Fuel-0.png"},
};

// Returns null when the frame is missing. The pointer is borrowed: the parent keeps the sprite
// alive once the local reference is gone.
eng::Sprite* addPicture(eng::Node* parent, const char* frame, eng::Vec2 anchor, float x)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, 0);
    parent->addChild(sprite.get());
    return sprite.get();
}

} // namespace

eng::RefPtr<FirstLevelHints> FirstLevelHints::createFor(int area, int level)
{
    GameManager* manager = GameManager::sharedGameManager();
    eng::UserStore& store = eng::UserStore::instance();
    if (area != 1 || level != 1 || manager->isWatching() || store.getBool(kShownKey)) return nullptr;
    // Marked before the layer is built, so the hints count as shown even if the player leaves the
    // level at once.
    store.setBool(kShownKey, true);
    store.flushInBackground();
    return create(manager->getInputInUse());
}

eng::RefPtr<FirstLevelHints> FirstLevelHints::create(InputKind input)
{
    return eng::createWithInit<FirstLevelHints>(input);
}

bool FirstLevelHints::init(InputKind input)
{
    if (!eng::Layer::init()) return false;
    const eng::Size screen = GameManager::sharedGameManager()->contentSize();
    for (int n = 0; n < kHints; ++n) {
        const Hint& row = kHintRows[n];
        eng::RefPtr<eng::Node> line = eng::Node::create();
        // The fades run on the line, which draws nothing itself; cascading carries its opacity to
        // the pictures and the label under it.
        line->setCascadeOpacityEnabled(true);
        line->setOpacity(0);
        line->setPosition(screen.width / 2, screen.height - 44);
        if (row.action) {
            // The caption ends at the middle, what does it starts after it.
            addPicture(line.get(), row.caption, {1, 0.5f}, -4);
            // forAction gives an empty text for touch, so the picture of the on-screen control
            // takes its place.
            if (input == InputKind::Touch) {
                if (eng::Sprite* control = addPicture(line.get(), row.control, {0, 0.5f}, 4))
                    control->setScale(kControlScale);
            } else if (eng::RefPtr<eng::LabelBMFont> names =
                           eng::LabelBMFont::create(controlnames::forAction(*row.action, input), kFont)) {
                names->setAnchorPoint({0, 0.5f});
                names->setPosition(4, 0);
                line->addChild(names.get());
            }
        } else {
            // The picture, then the line, together about the middle.
            const eng::Sprite* text = addPicture(line.get(), row.caption, {0.5f, 0.5f}, 10);
            // A caption 100 wide, centred at 10, spans -40 to 60, so the picture's right edge goes
            // to 10 - 50 - 4 = -44, four points clear of it. A missing caption counts as width 0.
            const float textWidth = text != nullptr ? text->getContentSize().width : 0;
            addPicture(line.get(), row.control, {1, 0.5f}, 10 - textWidth / 2 - 4);
        }
        line->runAction(eng::Sequence::create({eng::DelayTime::create(kFirstSeconds + float(n) * kHintSeconds),
                                               eng::FadeIn::create(kFadeSeconds),
                                               eng::DelayTime::create(kHintSeconds - 3 * kFadeSeconds),
                                               eng::FadeOut::create(kFadeSeconds)})
                            .get());
        addChild(line.get(), 0, kHintTagBase + n);
    }
    // Gone once the last hint has faded.
    runAction(eng::Sequence::create(
                  {eng::DelayTime::create(kFirstSeconds + float(kHints) * kHintSeconds), eng::RemoveSelf::create()})
                  .get());
    return true;
}

eng::Node* FirstLevelHints::hint(int n) const { return getChildByTag(kHintTagBase + n); }
