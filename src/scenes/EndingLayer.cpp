/*
 * Plays the ending as a chain of timed steps. init prepares the sprite batch and the screen size,
 * starts part1 and sets the timer for part2; from there a step takes its own timer off and
 * schedules the one that follows, down to gotoTitleScene. Each sprite gets its whole fade
 * timetable when it is created, so the steps only add and remove sprites. The first two parts draw
 * in the batch, which part2 also moves; the cards and credits hang on the layer itself and are not
 * carried along by that pan. Sprites are found again by tag, so tags and removal loops have to
 * agree.
 */
#include "scenes/EndingLayer.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "scenes/FadeTimeline.h"
#include "scenes/SceneSprites.h"

#include <iterator>
#include <string>

namespace {

using Fade = FadeStep;

using Step = void (EndingLayer::*)(float);
// Area card n runs kAreaSteps[n - 1].
constexpr Step kAreaSteps[] = {&EndingLayer::area1, &EndingLayer::area2, &EndingLayer::area3, &EndingLayer::area4,
                               &EndingLayer::area5, &EndingLayer::area6, &EndingLayer::area7, &EndingLayer::area8};
// showArea indexes the table by area number, so a missing entry would make it read past the end.
static_assert(std::size(kAreaSteps) == GameRules::kAreas);

// Congratulations: the ship crosses after 14 s, in 2 s, 24 points below mid-height.
constexpr float kShipCrossWait = 14.0f;
constexpr float kShipCrossSeconds = 2.0f;
constexpr float kShipBelowMiddle = 24.0f;
// Welcome home: the close-up ship flies in, then the engine goes off; then the pan.
constexpr float kCloseupWait = 1.0f;
constexpr float kCloseupSeconds = 5.0f;
constexpr float kCloseupEaseRate = 2.0f;
// The engine goes off just as the flight ends: 1 s wait + 5 s flight = 6 s.
constexpr float kEngineOffWait = 6.0f;
constexpr float kEngineOffFade = 2.0f;
// The pan starts 1 s after the engine has faded (6 + 2 = 8 s) and ends at 9 + 8 = 17 s, the moment
// removePart2 is due. A longer pan would still be moving when the crowd is taken away.
constexpr float kPanWait = 9.0f;
constexpr float kPanSeconds = 8.0f;
// Cards: the black and white picture gives way to the colour one at 1.5 s.
constexpr float kCardFade = 0.5f;
constexpr float kColourWait = 1.0f;
constexpr float kBlackAndWhiteShown = 1.0f;
constexpr float kCreditsFade = 0.5f;

} // namespace

eng::RefPtr<EndingLayer> EndingLayer::create() { return eng::createWithInit<EndingLayer>(); }

bool EndingLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playBackgroundTrack("bgm_ending.mp4");
    spriteBatch = scenes::addSheetBatch(this, kBatchZ);
    screenSize = manager->contentSize();
    // part1 sets a timer of the same length for removePart1. The two steps touch separate tags
    // (1001 to 1006 and 2001 to 2005), so it does not matter which runs first.
    schedule(&EndingLayer::part2, kPart2Seconds);
    // part1 uses spriteBatch and screenSize, so both must be set by now.
    part1();
    return true;
}

void EndingLayer::part1()
{
    const float w = screenSize.width;
    const float h = screenSize.height;
    const eng::Vec2 middle{w / 2, h / 2};
    struct Card {
        const char* frame;
        int z;
        int tag;
        FadeStep in;
        FadeStep out;
    };
    // Neighbouring texts cross-fade: Text1 fades out from 8 to 9 s while Text2 fades in. The white
    // congratulation picture is cut at 1.5 s, when the one above it (z 102 over 101) has just
    // finished fading in. The background is gone at 15 + 1 = 16 s, as part2 begins.
    const Card cards[] = {
        {"Ending-BG1.png", 101, kPart1Background, {0, Fade::In, 1}, {15, Fade::Out, 1}},
        {"Ending-Congrats-White.png", 101, kPart1Congrats, {0.5f, Fade::In, 0.5f}, {1.5f, Fade::Out, 0}},
        {"Ending-Congrats.png", 102, kPart1Congrats, {1, Fade::In, 0.5f}, {4, Fade::Out, 1}},
        {"Ending-Text1.png", 103, 1003, {4, Fade::In, 1}, {8, Fade::Out, 1}},
        {"Ending-Text2.png", 104, 1004, {8, Fade::In, 1}, {12, Fade::Out, 1}},
        {"Ending-Text3.png", 105, 1005, {12, Fade::In, 1}, {14, Fade::Out, 1}},
    };
    for (const Card& card : cards)
        runFadeTimeline(scenes::addSprite(spriteBatch, card.frame, middle, card.z, card.tag, 0), {card.in, card.out});

    // The ship waits left of the screen at x = -20 and stops to the right of it at w + 40,
    // arriving at 14 + 2 = 16 s, when part 1 ends.
    if (eng::Sprite* ship =
            scenes::addSprite(spriteBatch, "Ship-1100.png", {-20, h / 2 - kShipBelowMiddle}, 106, kPart1Ship)) {
        ship->setRotation(90);
        ship->runAction(
            eng::Sequence::create({eng::DelayTime::create(kShipCrossWait),
                                   eng::MoveTo::create(kShipCrossSeconds, {w + 40, h / 2 - kShipBelowMiddle})})
                .get());
    }
    schedule(&EndingLayer::removePart1, kPart2Seconds);
}

// Relies on the tags of part 1 running without a gap from 1001 to 1006. A sprite tagged outside
// that range would stay in the batch.
void EndingLayer::removePart1(float /*dt*/)
{
    unschedule(&EndingLayer::removePart1);
    // The first sprite of each tag: one of the two congratulation pictures
    // sharing 1002 stays behind, fully transparent.
    for (int tag = kPart1Background; tag <= kPart1Ship; ++tag)
        spriteBatch->removeChildByTag(tag, true);
}

void EndingLayer::part2(float /*dt*/)
{
    unschedule(&EndingLayer::part2);
    const float w = screenSize.width;
    const float h = screenSize.height;
    GameManager* manager = GameManager::sharedGameManager();

    eng::Sprite* background =
        scenes::addSprite(spriteBatch, "Ending-BG2.png", {w / 2, h / 2}, 201, kPart2Background, 0);
    runFadeTimeline(background, {{0, Fade::In, 1}});

    if (eng::Sprite* ship = scenes::addSprite(spriteBatch, "Ship-Closeup-Right-On.png", {-70, h / 2 + 13}, 202, 2002)) {
        // The ease makes the ship come in fast and slow down towards its resting place.
        ship->runAction(eng::Sequence::create(
                            {eng::DelayTime::create(kCloseupWait),
                             eng::EaseOut::create(eng::MoveTo::create(kCloseupSeconds, {w / 2 - 46, h / 2 - 30}).get(),
                                                  kCloseupEaseRate)})
                            .get());
    }
    // Lies above the flying ship (z 203 over 202) and fades in over it once it has come to rest.
    if (eng::Sprite* engineOff = scenes::addSprite(spriteBatch, "Ship-Closeup-Right-Engine-Off.png",
                                                   {w / 2 - 102, h / 2 - 23}, 203, 2003, 0))
        runFadeTimeline(engineOff, {{kEngineOffWait, Fade::In, kEngineOffFade}});

    if (eng::Sprite* crowd = scenes::addSprite(spriteBatch, "Ending-Crowd1.png", {0, 0}, 204, kPart2Crowd, 0)) {
        // Anchored at its lower left corner, so position (0, 0) puts the picture in the corner of
        // the screen.
        crowd->setAnchorPoint({0, 0});
        runFadeTimeline(crowd, {{0, Fade::In, 0.25f}});
        // An animation without frames or length gives nothing to loop; the crowd is then a still
        // picture.
        const eng::RefPtr<eng::Animation> cheering = manager->loadAnimation("crowdAnim");
        if (cheering && !cheering->getFrames().empty() && cheering->getDuration() > 0)
            crowd->runAction(eng::RepeatForever::create(eng::Animate::create(cheering.get()).get()).get());
    }

    // The space background stands directly on the second background's top
    // edge, and the pan carries everything down until it is centred. When
    // the background is as tall as the screen this is (W/2, BG2 height +
    // space height / 2) and a pan by BG2 height + (space height - H) / 2;
    // a background taller than the screen leaves no gap between the two.
    const float backgroundTop =
        background != nullptr ? background->getPosition().y + background->getContentSize().height / 2 : h;
    // Placed at height 0 at first, because its final height depends on its own size.
    eng::Sprite* space = scenes::addSprite(spriteBatch, "Space-BG.png", {w / 2, 0}, 205, kPart2Space);
    const float spaceY = backgroundTop + scenes::sizeOf(space).height / 2;
    if (space != nullptr) space->setPosition(w / 2, spaceY);
    // Moves the whole batch, so ship, crowd and both backgrounds keep their places relative to
    // each other. With a screen and two backgrounds 320 high, spaceY is 320 + 160 = 480 and the
    // move is 160 - 480 = -320, which leaves the space picture centred at 160.
    spriteBatch->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPanWait), eng::MoveBy::create(kPanSeconds, {0, h / 2 - spaceY})})
            .get());

    schedule(&EndingLayer::removePart2, kRemovePart2Seconds);
}

// The loop stops at the crowd (2004) on purpose of the tag order: the space background, 2005,
// stays in the batch and remains behind the area cards and credits.
void EndingLayer::removePart2(float /*dt*/)
{
    unschedule(&EndingLayer::removePart2);
    for (int tag = kPart2Background; tag <= kPart2Crowd; ++tag)
        spriteBatch->removeChildByTag(tag, true);
    schedule(&EndingLayer::part3, kPart3Delay);
}

// showArea reads centre and cardTime, so both are set before the first card. area1 is called
// directly; the areas after it come by timer.
void EndingLayer::part3(float /*dt*/)
{
    unschedule(&EndingLayer::part3);
    centre = {screenSize.width / 2, screenSize.height / 2};
    cardTime = kCardSeconds;
    area1();
}

void EndingLayer::showArea(int n)
{
    unschedule(kAreaSteps[n - 1]);
    // Area 1 has no card before it to remove.
    if (n >= 2) {
        removeChildByTag(blackAndWhiteTag(n - 1), true);
        removeChildByTag(colourTag(n - 1), true);
    }
    // The numbering puts colour above black and white and each area above the last: area 1 has z
    // 3001 and 3002, area 2 has 3003 and 3004.
    eng::Sprite* blackAndWhite = scenes::addSprite(this, scenes::numberedFrame("Ending-Area%i-BW.png", n), centre,
                                                   kCardZBase + 2 * n - 1, blackAndWhiteTag(n), 0);
    eng::Sprite* colour = scenes::addSprite(this, scenes::numberedFrame("Ending-Area%i-Color.png", n), centre,
                                            kCardZBase + 2 * n, colourTag(n), 0);
    // The colour picture fades in on top from 1 to 1.5 s, and the black and white one is cut at
    // 0.5 + 1 = 1.5 s, when it is fully covered. Changing one of these times without the other
    // would show a gap or a jump.
    runFadeTimeline(blackAndWhite, {{0, Fade::In, kCardFade}, {kCardFade + kBlackAndWhiteShown, Fade::Out, 0}});
    runFadeTimeline(colour,
                    {{kColourWait, Fade::In, kCardFade}, {kColourWait + kCardFade + cardTime, Fade::Out, kCardFade}});

    // The table counts from 0, so entry n is area n + 1. After area 8 the credits follow.
    const Step next = n < GameRules::kAreas ? kAreaSteps[n] : &EndingLayer::credits;
    // 5 + 1 = 6 s a card: from 34 s, eight cards reach 34 + 48 = 82 s.
    schedule(next, cardTime + 1);
}

void EndingLayer::area1(float /*dt*/) { showArea(1); }
void EndingLayer::area2(float /*dt*/) { showArea(2); }
void EndingLayer::area3(float /*dt*/) { showArea(3); }
void EndingLayer::area4(float /*dt*/) { showArea(4); }
void EndingLayer::area5(float /*dt*/) { showArea(5); }
void EndingLayer::area6(float /*dt*/) { showArea(6); }
void EndingLayer::area7(float /*dt*/) { showArea(7); }
void EndingLayer::area8(float /*dt*/) { showArea(8); }

// Clears the last area's cards, which no further showArea call would remove, and then sets up all
// credit cards at once, each with its own waiting time.
void EndingLayer::credits(float /*dt*/)
{
    unschedule(&EndingLayer::credits);
    removeChildByTag(blackAndWhiteTag(GameRules::kAreas), true);
    removeChildByTag(colourTag(GameRules::kAreas), true);
    // Each credit card shows for 4 s; the last one stays.
    constexpr float kCardShown = 4.0f;
    for (int i = 0; i < kCredits; ++i) {
        // Tags and z-orders carry on after area 8, whose colour card has offset 16.
        eng::Sprite* card = scenes::addSprite(this, scenes::numberedFrame("Credits-%i.png", i + 1), centre,
                                              kCardZBase + 17 + i, kCreditsTag + i, 0);
        // Card 2 (i = 1) fades in at 4 s, while card 1 fades out, and starts to leave at 8 s. Card
        // 4 comes at 12 s and stays until the title scene replaces it.
        const float at = kCardShown * float(i);
        if (i + 1 < kCredits)
            runFadeTimeline(card, {{at, Fade::In, kCreditsFade}, {at + kCardShown, Fade::Out, kCreditsFade}});
        else
            runFadeTimeline(card, {{at, Fade::In, kCreditsFade}});
    }
    schedule(&EndingLayer::gotoTitleScene, kTitleDelay);
}

void EndingLayer::gotoTitleScene(float /*dt*/)
{
    unschedule(&EndingLayer::gotoTitleScene);
    GameManager* manager = GameManager::sharedGameManager();
    manager->resetVariables();
    // Set after the reset, so that the reset cannot undo it.
    manager->setStorySkipped(true);
    manager->runSceneWithID(kTitleScene);
}
