/*
 * Plays the story as a chain of timers that init() starts together, one for each later panel, the
 * white cover and the move to the title. Each step takes its own timer off, removes the sprites it
 * no longer needs, adds its panel's sprites transparent and hands their fades to
 * runFadeTimeline(). Positions derive from the text band, which stays up throughout. Timer, skip
 * button and keyboard all leave through gotoTitleScene(), where the leaving flag lets only the
 * first of them ask for the title scene.
 */
#include "scenes/StoryLayer.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "scenes/FadeTimeline.h"
#include "scenes/SceneSprites.h"

namespace {

using Fade = FadeStep;

// Height of the band's centre above the bottom of the screen.
constexpr float kBandY = 26.0f;
constexpr float kSkipFadeSeconds = 1.0f;
constexpr float kSkipBeyondEdge = 4; // SKIP reaches past the top-right corner
constexpr float kSkipEdgeLoss = 2;
constexpr float kWhiteFadeSeconds = 1.0f;
// Panel 105: the ship and its flame move off after 5 s, for 1 s.
constexpr float kShipWaitSeconds = 5.0f;
constexpr float kShipMoveSeconds = 1.0f;
// Passed to the EaseOut around wait and move together, so it bends the timing of the whole six
// seconds, not just of the move.
constexpr float kShipEaseRate = 0.5f;

// A point relative to a sprite's position. For a missing sprite it counts from the origin, so
// callers need no check of their own.
eng::Vec2 offset(const eng::Sprite* sprite, float dx, float dy)
{
    const eng::Vec2 p = sprite != nullptr ? sprite->getPosition() : eng::Vec2{};
    return {p.x + dx, p.y + dy};
}

} // namespace

eng::RefPtr<StoryLayer> StoryLayer::create() { return eng::createWithInit<StoryLayer>(); }

bool StoryLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playBackgroundTrack("bgm_story_title.mp4");

    // Batch, screen size and band come first, in this order: addPanelSprite() needs the batch, and
    // the position helpers read the size and the band's height.
    spriteBatch = scenes::addSheetBatch(this);
    screenSize = manager->contentSize();
    const float w = screenSize.width;
    const float h = screenSize.height;
    textBand = addPanelSprite("Story-Text-BG.png", {w / 2, kBandY});

    if (eng::RefPtr<eng::MenuItemImage> skip = scenes::makeButton(
            "Story-Skip.png", "Story-Skip-On.png", "", eng::MenuItem::bind(this, &StoryLayer::skipButtonTap))) {
        const eng::Size size = skip->boundingBox().size;
        skip->setOpacity(0);
        // On a 320 by 180 screen a 40 by 20 picture is centred at (304, 174), so its right and top
        // edges lie 4 points outside.
        scenes::addMenu(this, skip.get(), {w - size.width / 2 + kSkipBeyondEdge, h - size.height / 2 + kSkipBeyondEdge},
                        kSkipZ, kSkipTag, kSkipTag);
        // Its centre lies just below the top edge: the touch area reaches a
        // whole target's height into the screen, and the point or so that a
        // phone's frame may lose beyond the edge.
        const float centreDepth = size.height / 2 - kSkipBeyondEdge;
        // Must follow addMenu(), which sets a minimum touch size of its own. For a 20 point high
        // picture centreDepth is 6; with M for kMinimumTouchPoints, half the touch height is M -
        // 4, which from the centre reaches M + 2 points below the top edge.
        skip->setMinimumTouchSize(
            {GameRules::kMinimumTouchPoints, 2 * (GameRules::kMinimumTouchPoints + kSkipEdgeLoss - centreDepth)});
        skip->runAction(eng::FadeIn::create(kSkipFadeSeconds).get());
        skipButton = skip.get();
    }
    // Added transparent now and faded in by showWhite(); null when the frame is missing.
    white = scenes::addCover(this, "Color-White.png", screenSize, kWhiteZ, eng::kNoTag, 0);

    // Panel 101 starts directly and the rest by timer. The delays all count from here, not from
    // the panel before, so moving one panel means changing its constant and the fades of its
    // neighbour.
    showStory101();
    schedule(&StoryLayer::showStory102, kStory102Seconds);
    schedule(&StoryLayer::showStory103, kStory103Seconds);
    schedule(&StoryLayer::showStory104, kStory104Seconds);
    schedule(&StoryLayer::showStory105, kStory105Seconds);
    schedule(&StoryLayer::showWhite, kWhiteSeconds);
    schedule(&StoryLayer::gotoTitleScene, kTitleSeconds);
    return true;
}

// Opacity 0 because the fade-in of the sprite's timeline brings it up; a sprite without a timeline
// would stay unseen.
eng::Sprite* StoryLayer::addPanelSprite(const char* frame, eng::Vec2 pos)
{
    return scenes::addSprite(spriteBatch, frame, pos, 0, eng::kNoTag, 0);
}

// For a band 54 points high this gives 54 / 2 - 1 = 26, the height of the band's own centre.
eng::Vec2 StoryLayer::captionPosition() const
{
    return {screenSize.width / 2, scenes::sizeOf(textBand).height / 2 - 1};
}

// With a band of 54 and a picture of 100 the centre is at 104, so the picture's lower edge meets
// the band's top at 54.
eng::Vec2 StoryLayer::picturePosition(float pictureHeight) const
{
    return {screenSize.width / 2, pictureHeight / 2 + scenes::sizeOf(textBand).height};
}

// Takes the pointer by reference so that the panel's own field becomes null and cannot be left
// pointing at a removed sprite. A null sprite is fine.
void StoryLayer::removePanelSprite(eng::Sprite*& sprite)
{
    if (sprite != nullptr && spriteBatch != nullptr) spriteBatch->removeChild(sprite, true);
    sprite = nullptr;
}

void StoryLayer::showStory101()
{
    Panel101& p = story101;
    // Created at the origin because its height is known only afterwards. It must be placed before
    // the windows, whose offsets start from its position.
    p.picture = addPanelSprite("Story-101.png", {});
    if (p.picture != nullptr) p.picture->setPosition(picturePosition(p.picture->getContentSize().height));
    p.captionA = addPanelSprite("Story-101-TextA.png", captionPosition());
    p.window1 = addPanelSprite("Story-101-Window.png", offset(p.picture, -29, -29));
    p.window2 = addPanelSprite("Story-101-Window.png", offset(p.picture, -80, -55));

    // Times count from the start of the panel. The last fades run from 3 to 4 s, ending just as
    // kStory102Seconds brings the next panel.
    runFadeTimeline(p.captionA, {{0, Fade::In, 1}, {3, Fade::Out, 1}});
    runFadeTimeline(textBand, {{0, Fade::In, 0.5f}});
    runFadeTimeline(p.picture, {{0, Fade::In, 1}, {3, Fade::Out, 1}});
    runFadeTimeline(p.window2, {{1.1f, Fade::In, 0.05f}, {3, Fade::Out, 1}});
    runFadeTimeline(p.window1, {{1.3f, Fade::In, 0.05f}, {3, Fade::Out, 1}});
}

void StoryLayer::showStory102(float /*dt*/)
{
    // A scheduled method repeats at its interval, so each step takes itself off first.
    unschedule(&StoryLayer::showStory102);
    for (eng::Sprite** sprite : {&story101.picture, &story101.window1, &story101.window2, &story101.captionA})
        removePanelSprite(*sprite);

    Panel102& p = story102;
    p.picture = addPanelSprite("Story-102.png", {});
    if (p.picture != nullptr) p.picture->setPosition(picturePosition(p.picture->getContentSize().height));
    p.captionA = addPanelSprite("Story-102-TextA.png", captionPosition());
    p.neptune = addPanelSprite("Story-102-Neptune.png", offset(p.picture, 50, -20));
    p.captionB = addPanelSprite("Story-102-TextB.png", captionPosition());
    p.uranus = addPanelSprite("Story-102-Uranus.png", offset(p.picture, 9, 7));
    p.captionC = addPanelSprite("Story-102-TextC.png", captionPosition());
    p.overlay = addPanelSprite("Story-102-Overlay.png", offset(p.picture, 1, -16));

    // Captions hand over without overlap: A fades out from 4.5 to 5.5 s, where B starts, and B
    // from 11 to 12 s, where C starts. The last fades end at 18 s, and 4 + 18 is the 22 s of
    // kStory103Seconds.
    runFadeTimeline(p.captionA, {{0, Fade::In, 1}, {4.5f, Fade::Out, 1}});
    runFadeTimeline(p.picture, {{0, Fade::In, 1}, {17, Fade::Out, 1}});
    runFadeTimeline(p.neptune, {{1.5f, Fade::In, 1}, {17, Fade::Out, 1}});
    runFadeTimeline(p.captionB, {{5.5f, Fade::In, 1}, {11, Fade::Out, 1}});
    runFadeTimeline(p.uranus, {{7.5f, Fade::In, 1}, {17, Fade::Out, 1}});
    runFadeTimeline(p.captionC, {{12, Fade::In, 1}, {17, Fade::Out, 1}});
    runFadeTimeline(p.overlay, {{13.7f, Fade::In, 0.3f}, {17, Fade::Out, 1}});
}

void StoryLayer::showStory103(float /*dt*/)
{
    unschedule(&StoryLayer::showStory103);
    Panel102& old = story102;
    for (eng::Sprite** sprite :
         {&old.picture, &old.captionA, &old.neptune, &old.captionB, &old.uranus, &old.captionC, &old.overlay})
        removePanelSprite(*sprite);

    PictureAndCaption& p = story103;
    p.picture = addPanelSprite("Story-103.png", {});
    if (p.picture != nullptr) p.picture->setPosition(picturePosition(p.picture->getContentSize().height));
    p.captionA = addPanelSprite("Story-103-TextA.png", captionPosition());
    // Both are gone after 5 s, at 22 + 5 = 27 s, when panel 104 is due.
    runFadeTimeline(p.captionA, {{0, Fade::In, 1}, {4, Fade::Out, 1}});
    runFadeTimeline(p.picture, {{0, Fade::In, 1}, {4, Fade::Out, 1}});
}

void StoryLayer::showStory104(float /*dt*/)
{
    unschedule(&StoryLayer::showStory104);
    removePanelSprite(story103.picture);
    removePanelSprite(story103.captionA);

    PictureAndCaption& p = story104;
    p.picture = addPanelSprite("Story-104.png", {});
    if (p.picture != nullptr) p.picture->setPosition(picturePosition(p.picture->getContentSize().height));
    p.captionA = addPanelSprite("Story-104-TextA.png", captionPosition());
    runFadeTimeline(p.captionA, {{0, Fade::In, 1}, {4, Fade::Out, 1}});
    // The picture stays: panel 105 is drawn over it.
    runFadeTimeline(p.picture, {{0, Fade::In, 1}});
}

void StoryLayer::showStory105(float /*dt*/)
{
    // Nothing of panel 104 is removed here: its picture stays as the background, and its caption
    // has just finished fading out.
    unschedule(&StoryLayer::showStory105);
    Panel105& p = story105;
    p.picture = addPanelSprite("Story-105.png", {});
    if (p.picture != nullptr) {
        // Where the panel-104 picture stands (its own height when that one is missing).
        const eng::Sprite* under = story104.picture != nullptr ? story104.picture : p.picture;
        p.picture->setPosition(picturePosition(under->getContentSize().height));
    }
    p.captionA = addPanelSprite("Story-105-TextA.png", captionPosition());
    p.ship = addPanelSprite("Ship-Closeup-Right.png", offset(p.picture, -3, -20));
    p.flame = addPanelSprite("Ship-Closeup-Right-Engine-On.png", offset(p.ship, -56, 7));

    runFadeTimeline(p.captionA, {{0, Fade::In, 1}});
    runFadeTimeline(p.picture, {{0, Fade::In, 1}});
    runFadeTimeline(p.ship, {{0, Fade::In, 1}});
    runFadeTimeline(p.flame, {{3, Fade::In, 2}});
    // One picture width to the right. Without the picture this is 0 and the ship stays where it
    // is.
    const float distance = scenes::sizeOf(p.picture).width;
    // Ship and flame are separate sprites, so both get the same movement to stay together.
    for (eng::Sprite* sprite : {p.ship, p.flame}) {
        if (sprite == nullptr) continue;
        sprite->runAction(
            eng::EaseOut::create(eng::Sequence::create({eng::DelayTime::create(kShipWaitSeconds),
                                                        eng::MoveBy::create(kShipMoveSeconds, {distance, 0})})
                                     .get(),
                                 kShipEaseRate)
                .get());
    }
}

void StoryLayer::showWhite(float /*dt*/)
{
    unschedule(&StoryLayer::showWhite);
    if (white != nullptr) white->runAction(eng::FadeIn::create(kWhiteFadeSeconds).get());
}

void StoryLayer::gotoTitleScene(float /*dt*/)
{
    unschedule(&StoryLayer::gotoTitleScene);
    // A skip may already have asked for the title when the timer fires, or the other way round;
    // the second caller stops here.
    if (leaving) return;
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kTitleScene);
}

void StoryLayer::skipButtonTap(eng::MenuItem* /*item*/)
{
    // Checked before the flag is set, so a late tap cannot mark a story that ran to its end as
    // skipped. The flag is set before the scene change because the title screen chooses its music
    // by it.
    if (leaving) return;
    GameManager::sharedGameManager()->setStorySkipped(true);
    gotoTitleScene();
}

void StoryLayer::onMenuKey(MenuKey key)
{
    if (key == MenuKey::Confirm || key == MenuKey::Back) skipButtonTap();
}
