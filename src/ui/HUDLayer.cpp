/*
 * Draws the in-game status row and keeps it in step with GameManager by polling. init places the
 * parts where HUDLayout puts them for the screen and language, then schedules refreshHUD, which
 * compares each game value with the copy it last acted on and touches just the parts whose value
 * differs. A part whose picture or font is missing leaves a null pointer, which the refresh code
 * passes over. The score has a path of its own, because a change in it can also earn a life.
 */
#include "ui/HUDLayer.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "render/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr float kTick = 1.0f / 60.0f;
constexpr int kBatchCapacity = 29;
constexpr const char* kFont = "whitenumbers.fnt";
// One blink cycle of the intruder sign: shown half a second, hidden half a second.
constexpr float kBlinkHalf = 0.5f;
// Gauge frames: "Fuel-0.png" .. "Fuel-27.png" and so on.
constexpr float kFuelFrames = 27;
constexpr float kShieldsFrames = 44;
constexpr float kBossLifeFrames = 20;

// Pads to seven digits, so 1250 becomes "0001250". refreshScore picks a digit by its place in this
// text, so a change of width here would also change when extra lives are given.
std::string scoreText(long long score)
{
    char text[32];
    std::snprintf(text, sizeof text, "%07lli", score);
    return text;
}

// Frame of a gauge for a value 0..100, in single precision and truncated
// towards zero (shields 50 -> 22 of 44).
int gaugeIndex(int value, float frames) { return int(float(value) / 100.0f * frames); }

// Any fuel left shows at least the first bar; only an empty tank shows none.
int fuelIndex(int fuel) { return fuel > 0 && fuel < 10 ? 1 : gaugeIndex(fuel, kFuelFrames); }

// Puts the picture's bottom-left corner at the position, which is how the layout's caption and
// gauge points are meant. Null when the frame is missing.
eng::RefPtr<eng::Sprite> bottomLeftPicture(const char* name, eng::Vec2 position)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    return sprite;
}

} // namespace

eng::RefPtr<HUDLayer> HUDLayer::create() { return eng::createWithInit<HUDLayer>(); }

bool HUDLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    // Must be set before addCaptions, which reads it to choose the captions' parent. The local
    // reference keeps the batch alive until it is added to the layer below.
    captionBatch = batch.get();
    screenSize = manager->contentSize();
    const HUDLayout layout = HUDLayout::forScreen(screenSize, std::strcmp(GameManager::getLanguage(), "ja") == 0);

    if (eng::RefPtr<eng::Sprite> sign = eng::Sprite::createWithSpriteFrameName("Intruder-Alert.png")) {
        sign->setPosition(layout.intruderSign);
        // Hidden to match lastIntruderAlert, which starts false; the first alert is then a change
        // and shows the sign.
        sign->setVisible(false);
        intruderSign = sign.get();
        addChild(sign.get(), kPictureZ, kIntruderSignTag);
    }
    addCaptions(layout);
    addGauges(layout);
    addLabels(layout);
    if (batch) addChild(batch.get());
    schedule(&HUDLayer::refreshHUD, kTick);
    return true;
}

// The captions never change after this, so they can share one batch; without a batch they go
// straight on the layer.
void HUDLayer::addCaptions(const HUDLayout& layout)
{
    struct Caption {
        const char* picture;
        eng::Vec2 position;
    };
    const Caption captions[] = {
        {"HUD-Score.png", layout.scoreCaption},     {"HUD-Fuel.png", layout.fuelCaption},
        {"HUD-Shields.png", layout.shieldsCaption}, {"HUD-Astronaut.png", layout.astronautCaption},
        {"HUD-Lives.png", layout.livesCaption},     {"HUD-Area.png", layout.areaCaption},
    };
    eng::Node* parent = captionBatch != nullptr ? static_cast<eng::Node*>(captionBatch) : this;
    for (const Caption& c : captions) {
        if (eng::RefPtr<eng::Sprite> caption = bottomLeftPicture(c.picture, c.position)) {
            // The captions share one tag, so a lookup by tag cannot tell them apart.
            parent->addChild(caption.get(), kPictureZ, kCaptionTag);
        }
    }
}

// The gauges start on their highest frame and keep it until refreshHUD sees a value that differs
// from its last copy. They are children of the layer, not of the caption batch, and the members
// only borrow them.
void HUDLayer::addGauges(const HUDLayout& layout)
{
    if (eng::RefPtr<eng::Sprite> fuel = bottomLeftPicture("Fuel-27.png", layout.fuelGauge)) {
        fuelGauge = fuel.get();
        addChild(fuel.get(), kPictureZ, kFuelGaugeTag);
    }
    if (eng::RefPtr<eng::Sprite> shields = bottomLeftPicture("Shields-44.png", layout.shieldsGauge)) {
        shieldsGauge = shields.get();
        addChild(shields.get(), kPictureZ, kShieldsGaugeTag);
    }
    if (eng::RefPtr<eng::Sprite> boss = eng::Sprite::createWithSpriteFrameName("Boss-Life-20.png")) {
        boss->setPosition(layout.bossGauge);
        // Matches lastShowBossLife, which starts false.
        boss->setVisible(false);
        bossGauge = boss.get();
        addChild(boss.get(), kPictureZ, kBossGaugeTag);
    }
}

void HUDLayer::addLabels(const HUDLayout& layout)
{
    // Each label starts with the text of a zero value, which the first
    // refresh keeps (it redraws only values other than 0).
    auto addLabel = [this](const std::string& text, eng::Vec2 position, int tag) -> eng::LabelBMFont* {
        eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, kFont);
        if (!label) return nullptr;
        label->setAnchorPoint({0, 0});
        label->setPosition(position);
        addChild(label.get(), kLabelZ, tag);
        return label.get();
    };
    scoreLabel = addLabel(scoreText(0), layout.scoreLabel, kScoreLabelTag);
    // refreshHUD builds this text from GameRules::kAstronautsPerLevel, so the 8 here has to agree
    // with that constant.
    astronautLabel = addLabel("0/8", layout.astronautLabel, kAstronautLabelTag);
    livesLabel = addLabel("0", layout.livesLabel, kLivesLabelTag);
    areaLabel = addLabel("0-0", layout.areaLabel, kAreaLabelTag);
}

// Each copy is updated even when its picture or label is missing, so a missing part does not make
// the same change come up again on every tick.
void HUDLayer::refreshHUD(float)
{
    const GameManager* manager = GameManager::sharedGameManager();
    // lastScore is not set here, because refreshScore still needs the old value for its
    // comparison.
    if (manager->getCurrentScore() != lastScore) refreshScore(manager->getCurrentScore());
    if (manager->getCurrentLives() != lastLives) {
        lastLives = manager->getCurrentLives();
        // A negative count shows as 0, but lastLives keeps the real number; storing the 0 would
        // make the values differ on every tick.
        if (livesLabel != nullptr) livesLabel->setString(std::to_string(lastLives < 0 ? 0 : lastLives));
    }
    if (manager->getIntruderAlert() != lastIntruderAlert) refreshIntruderAlert(manager->getIntruderAlert());
    if (manager->getShuttleFuel() != lastFuel) {
        lastFuel = manager->getShuttleFuel();
        // Fuel 50 gives 13.5, cut to frame 13. Fuel 3 would give 0.81 and so frame 0, but
        // fuelIndex raises it to 1.
        showFrame(fuelGauge, "Fuel-%i.png", fuelIndex(lastFuel));
    }
    if (manager->getShuttleShields() != lastShields) {
        lastShields = manager->getShuttleShields();
        showFrame(shieldsGauge, "Shields-%i.png", gaugeIndex(lastShields, kShieldsFrames));
    }
    if (manager->getCurrentAstronauts() != lastAstronauts) {
        lastAstronauts = manager->getCurrentAstronauts();
        if (astronautLabel != nullptr) {
            astronautLabel->setString(std::to_string(lastAstronauts) + "/" +
                                      std::to_string(GameRules::kAstronautsPerLevel));
        }
    }
    // Both numbers stand in one label, so a change of either rewrites the whole text.
    if (manager->getCurrentAreaA() != lastArea || manager->getCurrentAreaB() != lastLevel) {
        lastArea = manager->getCurrentAreaA();
        lastLevel = manager->getCurrentAreaB();
        if (areaLabel != nullptr) areaLabel->setString(std::to_string(lastArea) + "-" + std::to_string(lastLevel));
    }
    if (manager->getBossLife() != lastBossLife) {
        lastBossLife = manager->getBossLife();
        // There is no minimum bar as there is for fuel: a life of 4 gives 0.8, which is cut to
        // frame 0.
        showFrame(bossGauge, "Boss-Life-%i.png", gaugeIndex(lastBossLife, kBossLifeFrames));
    }
    // Visibility is followed apart from the life value, so a hidden gauge still gets its frames
    // and is up to date when it appears.
    if (manager->getShowBossLife() != lastShowBossLife) {
        lastShowBossLife = manager->getShowBossLife();
        if (bossGauge != nullptr) bossGauge->setVisible(lastShowBossLife);
    }
}

void HUDLayer::refreshScore(long long score)
{
    const std::string text = scoreText(score);
    // A change of the hundred-thousands digit (the second of seven) earns a
    // life; the first change after the HUD appeared never does, since the
    // last shown score is still 0.
    if (score != 0 && lastScore != 0) {
        const std::string lastText = scoreText(lastScore);
        // Going from 99950 to 100050 turns "0099950" into "0100050": the digit at index 1 changes
        // from 0 to 1 and one life is registered. Going on to 100900 leaves that digit alone. One
        // call registers one life at most, however far the score jumped.
        if (text[1] != lastText[1]) GameManager::sharedGameManager()->register1UP();
    }
    // Has to follow the comparison above, which needs the old and the new score together.
    lastScore = score;
    if (scoreLabel != nullptr) scoreLabel->setString(text);
}

void HUDLayer::refreshIntruderAlert(bool alert)
{
    lastIntruderAlert = alert;
    if (intruderSign == nullptr) return;
    if (alert) {
        intruderSign->setVisible(true);
        // The blink repeats until it is stopped. refreshHUD calls this only when the alert
        // changes, so a second blink is not started on top of a running one.
        intruderSign->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::Show::create(), eng::DelayTime::create(kBlinkHalf),
                                                              eng::Hide::create(), eng::DelayTime::create(kBlinkHalf)})
                                           .get())
                .get());
    } else {
        // Stopped before hiding, since the next Show of a blink still running would bring the sign
        // back.
        intruderSign->stopAllActions();
        intruderSign->setVisible(false);
    }
}

// A frame that is not in the sheet leaves the picture as it was.
void HUDLayer::showFrame(eng::Sprite* sprite, const char* format, int index)
{
    if (sprite == nullptr) return;
    // Holds 63 characters and the terminator, ample for the gauge names. The format must take
    // exactly one int.
    char name[64];
    std::snprintf(name, sizeof name, format, index);
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        sprite->setDisplayFrame(frame);
    }
}
