/*
 * Shows the blinking prompt and turns the first touch into a single call of the function passed to
 * create. In attract mode that function is AttractMode::stop.
 */
#include "scenes/AttractPrompt.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "scenes/SceneSprites.h"

eng::RefPtr<AttractPrompt> AttractPrompt::create(bool keysInUse, std::function<void()> touched)
{
    return eng::createWithInit<AttractPrompt>(keysInUse, std::move(touched));
}

bool AttractPrompt::init(bool keysInUse, std::function<void()> touched)
{
    if (!eng::Layer::init()) return false;
    touched_ = std::move(touched);
    const eng::Size screen = GameManager::sharedGameManager()->contentSize();
    eng::Node* batch = scenes::addSheetBatch(this);
    if (eng::Sprite* text =
            scenes::addSprite(batch, keysInUse ? kKeyFrame : kTouchFrame, {screen.width / 2, screen.height / 3})) {
        // The wait comes first, so the text starts out visible: 0.5 s shown, 0.5 s hidden, one
        // blink a second.
        text->runAction(eng::RepeatForever::create(
                            eng::Sequence::create({eng::DelayTime::create(kBlinkSeconds), eng::Hide::create(),
                                                   eng::DelayTime::create(kBlinkSeconds), eng::Show::create()})
                                .get())
                            .get());
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

// The function is moved into a local before the call, so it stays alive even if ending the show
// destroys this layer.
bool AttractPrompt::onTouchBegan(eng::Touch& /*touch*/)
{
    // Called once: the show ends and this layer leaves with its scene.
    if (std::function<void()> call = std::move(touched_)) call();
    return true;
}
