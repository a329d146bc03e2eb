/*
 * Runs one level: it builds the scene, feeds in enemies from the definition's entries, steps the
 * characters and decides when the level is won. init() starts the timers; nextEnemy() and
 * levelProceed() move entryIndex along the entries, and applyDelay() decides whether the next one
 * follows at once, after a time or when the field is clear. During step(), handed_, handedOrder_
 * and handedSlot_ describe the same objects index by index. Children that come or go meanwhile are
 * queued and merged between two objects' steps.
 */
#include "level/GameLevel.h"

#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Random.h"
#include "level/ObjectFactory.h"
#include "manager/AreaTable.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"
#include "player/Shuttle.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRandomOffset = 1000;
constexpr int kRandomEdge = 5;
// The near star layer moves most, the level picture least.
constexpr float kSpaceParallax = 0.09375f;
constexpr float kStarsParallax = 0.125f;
constexpr float kPictureParallax = 0.0625f;

bool inRange(int tag, int first, int last) { return tag >= first && tag <= last; }

GameCharacter* asCharacter(eng::Node* node) { return GameCharacter::from(node); }

} // namespace

eng::RefPtr<GameLevel> GameLevel::create(LevelDefinition definition)
{
    return eng::createWithInit<GameLevel>(std::move(definition));
}

eng::RefPtr<GameLevel> GameLevel::create() { return eng::createWithInit<GameLevel>(); }

bool GameLevel::init(LevelDefinition definition)
{
    // Stored first, since the timers that init() starts read it.
    definition_ = std::move(definition);
    return init();
}

bool GameLevel::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    screenSize = manager->contentSize();
    manager->setShowBossLife(false);
    loadAnimationLists();
    // The background comes after 1 s, the shipSpawned() event after 2 s and the first nextEnemy()
    // after 5 s; these cancel themselves when they run. step() repeats every frame, and
    // levelProgressCheck() every second until the level is cleared.
    schedule(&GameLevel::blinkReady, 2.0f);
    renderShuttle();
    renderDetectionGrid();
    waitingForClear = false;
    entryIndex = 0;
    schedule(&GameLevel::levelProgressCheck, 1.0f);
    schedule(&GameLevel::renderBackground, 1.0f);
    schedule(&GameLevel::step, kFrame);
    schedule(&GameLevel::nextEnemy, 5.0f);
    return true;
}

void GameLevel::loadAnimationLists() const
{
    GameManager* manager = GameManager::sharedGameManager();
    const auto load = [manager](int type) {
        if (const char* list = ObjectFactory::animationListOf(GameObjectType(type)))
            manager->animationList(std::string(list) + ".plist").prepare();
    };
    // Every kind, not only the entries': a boss adds minions of kinds its
    // level may not list. Each list is read once a run; its frames are
    // looked up again only after the frame cache changes.
    for (const ObjectFactory::Row& row : ObjectFactory::rows())
        load(row.type);
    for (GameObjectType type : ObjectFactory::unlistedKinds())
        load(type);
}

bool GameLevel::hasFixedLevelPicture() const
{
    const AreaRow* area = AreaTable::find(definition_.area);
    // Only the level numbered kLevelsPerArea can have a fixed picture, and only if its area's row
    // says so; an unknown area counts as not fixed.
    return area != nullptr && definition_.level == GameRules::kLevelsPerArea && area->bossPictureFixed;
}

void GameLevel::renderShuttle()
{
    eng::RefPtr<Shuttle> ship = Shuttle::create();
    if (!ship) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Ship-1000.png")) {
        ship->setDisplayFrame(frame);
    }
    // The ship starts without controls; connectControlsWithDPad() attaches them later.
    ship->setDpad(nullptr);
    ship->setBbutton(nullptr);
    ship->setAbutton(nullptr);
    ship->setVisible(false);
    ship->setPosition(0, screenSize.height / 2);
    addChild(ship.get(), kShipZ, GameRules::kShipTag);
    ship_ = ship.get();
}

Shuttle* GameLevel::getShip() const
{
    Shuttle* ship = ship_.get();
    // ship_ may still point to a ship that has left the level, so the parent is checked too.
    // Callers must expect null.
    return ship != nullptr && ship->getParent() == this ? ship : nullptr;
}

void GameLevel::renderDetectionGrid()
{
    const float scale = eng::Director::instance().getContentScaleFactor();
    // The target is twice the screen each way, in pixels: 480 by 320 points at scale 2 give 1920
    // by 1280 pixels.
    detectionGrid = eng::RenderTarget::create(int(2 * screenSize.width * scale), int(2 * screenSize.height * scale));
    if (!detectionGrid) return;
    detectionGrid->setPosition(screenSize.width, screenSize.height);
    detectionGrid->setVisible(false);
    addChild(detectionGrid.get(), kDetectionGridZ, GameRules::kDetectionGridTag);
}

void GameLevel::renderBackground(float)
{
    // Scheduled methods repeat, so without this the layers would be added again every second.
    unschedule(&GameLevel::renderBackground);
    const float w = screenSize.width, h = screenSize.height;
    // Each area has its own far sky, painted at half size; Space-BG.png is
    // the sky of every level when the area's is missing.
    const std::string areaSky = "Space-BG-" + std::to_string(definition_.area) + ".png";
    eng::RefPtr<eng::Sprite> space = eng::Sprite::createWithSpriteFrameName(areaSky.c_str());
    if (space) {
        space->setScale(2.0f);
    } else {
        space = eng::Sprite::createWithSpriteFrameName("Space-BG.png");
    }
    eng::RefPtr<eng::Sprite> stars = eng::Sprite::createWithSpriteFrameName("Space-BG2.png");
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(definition_.background);
    // A missing picture is left out; the others still scroll.
    if (space) {
        space->setAnchorPoint({0, 0});
        addChild(space.get(), 3, kSpaceTag);
        space->setPosition(w / 2, h / 2);
    }
    if (stars) {
        stars->setAnchorPoint({0, 0});
        addChild(stars.get(), 4, kStarsTag);
    }
    if (picture) {
        addChild(picture.get(), 5, kLevelPictureTag);
        // A fixed picture stands with its lower edge on the bottom of the field, whatever its
        // height; the others are centred.
        const float c = hasFixedLevelPicture() ? picture->getContentSize().height / 2 : h / 2;
        picture->setPosition(w / 2, c);
    }
}

void GameLevel::step(float dt)
{
    // Objects that leave the list in the step leave their slots empty, and
    // the list closes up once, at the end.
    holdRemovals();
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        GameCharacter* character = asCharacter(child.get());
        if (character == nullptr) continue;
        // The three arrays grow together, so one index finds an object, its sort key and its slot
        // in shotGrid_. kNoSlot marks an object that is not in the grid.
        handed_.push_back(child);
        handedOrder_.push_back({character->getZOrder(), character->getArrival()});
        handedSlot_.push_back(kNoSlot);
        if (character->getTag() == GameRules::kShipTag) ships_.push_back(character);
    }
    // The loop walks a copy, because catchUp() inserts into handed_ and would shift the indices.
    // Objects that join during this step are therefore first updated in the next frame, and the
    // copied references keep removed ones alive until the end.
    stepWalk_ = handed_;
    stepping_ = true;
    shotsPicked_ = false;
    for (std::size_t i = stepWalk_.size(); i-- > 0;) {
        GameCharacter* character = asCharacter(stepWalk_[i].get());
        // Skip what an earlier step in this frame removed.
        if (character->getParent() != this) continue;
        // Brings in what the previous object's step added or removed, so that this object is
        // handed a current list.
        catchUp();
        character->updateStateWithDeltaTime(dt, handed_);
        // A shot moves in its own step.
        if (!shotsPicked_) continue;
        const std::size_t entry = entryAt({character->getZOrder(), character->getArrival()}, character);
        if (entry != std::string::npos && handedSlot_[entry] != kNoSlot)
            shotGrid_.move(handedSlot_[entry], character->boundingBox());
    }
    if (getChildByTag(kSpaceTag) != nullptr) scrollBackgrounds();
    // Let go of the references; keep the room.
    stepping_ = false;
    shotsPicked_ = false;
    shotGrid_.clear();
    changes_.clear();
    ships_.clear();
    handedSlot_.clear();
    handedOrder_.clear();
    handed_.clear();
    stepWalk_.clear();
    releaseRemovals();
}

void GameLevel::childAdded(eng::Node* child)
{
    eng::Layer::childAdded(child);
    // The reference keeps the child alive even if it is removed again before the queue is merged.
    // Outside a step nothing is queued, because step() collects the children afresh.
    if (stepping_ && asCharacter(child) != nullptr)
        changes_.push_back({eng::RefPtr<eng::Node>(child), nullptr, {child->getZOrder(), child->getArrival()}});
}

void GameLevel::childRemoved(eng::Node* child)
{
    eng::Layer::childRemoved(child);
    // A plain pointer is enough here, as leave() only compares it with the entries. The sort key
    // is noted too, so that the entry can be found by binary search.
    if (stepping_ && asCharacter(child) != nullptr)
        changes_.push_back({nullptr, child, {child->getZOrder(), child->getArrival()}});
}

void GameLevel::catchUp()
{
    // Changes are applied in the order they happened, so a child added and removed within one
    // object's step joins first and then leaves.
    for (const ListChange& change : changes_) {
        if (change.joined) {
            join(change.joined, change.order);
        } else {
            leave(change.left, change.order);
        }
    }
    changes_.clear();
}

void GameLevel::join(const eng::RefPtr<eng::Node>& node, const ShotGrid::Order& order)
{
    // Inserting behind the entries that do not sort after the new one keeps the list sorted, which
    // entryAt() relies on. All three arrays must take the new entry at the same index.
    const auto at = std::upper_bound(handedOrder_.begin(), handedOrder_.end(), order);
    const auto entry = std::size_t(at - handedOrder_.begin());
    handedOrder_.insert(at, order);
    handed_.insert(handed_.begin() + std::ptrdiff_t(entry), node);
    handedSlot_.insert(handedSlot_.begin() + std::ptrdiff_t(entry), kNoSlot);
    // Before the frame's first shotsMeeting() the grid is unused, and that call will pick up this
    // entry with the rest.
    if (shotsPicked_) pickShot(entry);
    GameCharacter* character = asCharacter(node.get());
    if (character->getTag() != GameRules::kShipTag) return;
    // Puts the ship before the first one that sorts after it, so ships_ keeps the same order as
    // handed_.
    const auto before = std::find_if(ships_.begin(), ships_.end(), [&order](const GameCharacter* ship) {
        return order < ShotGrid::Order{ship->getZOrder(), ship->getArrival()};
    });
    ships_.insert(before, character);
}

void GameLevel::leave(const eng::Node* node, const ShotGrid::Order& order)
{
    const std::size_t entry = entryAt(order, node);
    if (entry == std::string::npos) return;
    if (handedSlot_[entry] != kNoSlot) shotGrid_.remove(handedSlot_[entry]);
    handedSlot_[entry] = kNoSlot;
    // The entry is emptied, not erased: its sort key stays, so the other indices hold and the
    // binary search still works. Readers of handed_ must therefore expect null entries.
    handed_[entry] = nullptr;
    ships_.erase(std::remove(ships_.begin(), ships_.end(), node), ships_.end());
}

std::size_t GameLevel::entryAt(const ShotGrid::Order& order, const eng::Node* node) const
{
    const auto at = std::lower_bound(handedOrder_.begin(), handedOrder_.end(), order);
    const auto entry = std::size_t(at - handedOrder_.begin());
    // The pointer is compared as well as the key, because an emptied entry keeps its key and must
    // not be found again.
    return at != handedOrder_.end() && *at == order && handed_[entry].get() == node ? entry : std::string::npos;
}

void GameLevel::pickShot(std::size_t entry)
{
    // Entries emptied by leave() give null here and are passed over. Of the rest, only player
    // shots and the ship get a slot.
    GameCharacter* character = asCharacter(handed_[entry].get());
    if (character == nullptr) return;
    const int tag = character->getTag();
    const ShotGrid::Item item{handedOrder_[entry], character};
    if (inRange(tag, GameRules::kPlayerShotTag, GameRules::kPlayerShotLast)) {
        handedSlot_[entry] = shotGrid_.add(item, character->boundingBox());
    } else if (tag == GameRules::kShipTag) {
        handedSlot_[entry] = shotGrid_.addAlways(item);
    }
}

HitField* HitField::of(eng::Node* node) { return GameLevel::from(node); }

eng::RenderTarget* HitField::detectionGridOf(eng::Node* parent)
{
    // A level answers with its own grid. Under another parent the child with the grid's tag is
    // used, and the cast gives null if that child is not a render target.
    if (const HitField* level = of(parent)) return level->getDetectionGrid();
    return parent ? dynamic_cast<eng::RenderTarget*>(parent->getChildByTag(GameRules::kDetectionGridTag)) : nullptr;
}

// Compares addresses, not contents: a copy of the list does not count, and neither does the list
// itself outside a step.
bool GameLevel::handsOut(const GameObjectList& objects) const { return stepping_ && &objects == &handed_; }

// The list the step hands out only changes between two objects' steps, when
// step() brings the binned shots up to it.
void GameLevel::shotsMeeting(const eng::Rect& box, const ShotGrid::Order* after, std::vector<ShotGrid::Item>& out)
{
    if (!stepping_) {
        out.clear();
        return;
    }
    // The grid is filled at the first question of a frame, so a frame without one costs nothing.
    // From then on pickShot(), move() and remove() keep it current until step() clears it.
    if (!shotsPicked_) {
        shotGrid_.clear();
        for (std::size_t entry = 0; entry < handed_.size(); ++entry)
            pickShot(entry);
        shotsPicked_ = true;
    }
    shotGrid_.meeting(box, after, out);
}

void GameLevel::scrollBackgrounds()
{
    const float w = screenSize.width, h = screenSize.height;
    // Without a ship the centre stands in for it, which makes both distances 0 and leaves the
    // layers at rest.
    eng::Vec2 ship{w / 2, h / 2};
    if (eng::Node* shuttle = getChildByTag(GameRules::kShipTag)) ship = shuttle->getPosition();
    // A ship 160 points right of the centre gives dx = -160, which shifts the stars 20 points to
    // the left, the sky 15 and the picture 10.
    const float dx = w / 2 - ship.x, dy = h / 2 - ship.y;
    if (eng::Node* space = getChildByTag(kSpaceTag)) {
        space->setPosition(kSpaceParallax * dx - w / 2, kSpaceParallax * dy - h / 2);
    }
    if (eng::Node* stars = getChildByTag(kStarsTag)) {
        stars->setPosition(kStarsParallax * dx - w / 2, kStarsParallax * dy - h / 2);
    }
    if (eng::Node* picture = getChildByTag(kLevelPictureTag)) {
        if (hasFixedLevelPicture()) {
            picture->setPosition(w / 2, picture->getContentSize().height / 2);
        } else {
            picture->setPosition(kPictureParallax * dx + w / 2, kPictureParallax * dy + h / 2);
        }
    }
}

void GameLevel::spawnShuttle()
{
    Shuttle* ship = getShip();
    if (ship == nullptr) return;
    // MoveTo starts from where the node stands, so the ship is put back at the left edge before it
    // flies to the centre.
    ship->setPosition(0, screenSize.height / 2);
    ship->runAction(eng::MoveTo::create(1.5f, {screenSize.width / 2, screenSize.height / 2}).get());
}

void GameLevel::connectControlsWithDPad(eng::VirtualJoystick* joystick, eng::VirtualButton* bButton,
                                        eng::VirtualButton* aButton)
{
    Shuttle* ship = getShip();
    if (ship == nullptr) return;
    ship->setDpad(joystick);
    ship->setBbutton(bButton);
    ship->setAbutton(aButton);
}

void GameLevel::setPlayEvents(PlayEvents* events)
{
    playEvents = events;
    // Objects created later receive the events in createObject(); those already on the field keep
    // what they were given.
    if (Shuttle* ship = getShip()) ship->setPlayEvents(events);
}

bool GameLevel::allCleared() const
{
    // Tags alone decide: whatever has to be gone before the level moves on needs a tag in one of
    // these two ranges.
    return std::none_of(getChildren().begin(), getChildren().end(), [](const eng::RefPtr<eng::Node>& child) {
        const int tag = child->getTag();
        return inRange(tag, GameRules::kHostileFirst, GameRules::kHostileLast) ||
               inRange(tag, GameRules::kAstronautFirst, GameRules::kAstronautLast);
    });
}

void GameLevel::showPoints(int points, eng::Vec2 position)
{
    char name[32];
    if (points == 8000) {
        std::snprintf(name, sizeof name, "Points-1UP.png");
    } else {
        // 500 points give Points-500.png. The longest possible int makes a name of 22 characters,
        // which fits the buffer with its terminator.
        std::snprintf(name, sizeof name, "Points-%i.png", points);
    }
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(name);
    if (!picture) return;
    picture->setPosition(position);
    addChild(picture.get(), kPointsZ, GameRules::kPointsTagBase + int(entryIndex));
    // The picture rises 24 points in 1 s, rests for 0.5 s and removes itself, so nobody has to
    // keep track of it.
    picture->runAction(eng::Sequence::create({eng::EaseOut::create(eng::MoveBy::create(1.0f, {0, 24}).get(), 1.5f),
                                              eng::DelayTime::create(0.5f), eng::RemoveSelf::create()})
                           .get());
}

void GameLevel::nextEnemy(float)
{
    // The timer has to be cancelled before levelProceed(), which may schedule it again with the
    // next delay; cancelling afterwards would stop the stream.
    unschedule(&GameLevel::nextEnemy);
    ++entryIndex;
    levelProceed();
}

void GameLevel::levelProceed()
{
    // A loop, not a call back into nextEnemy(): a level may hold any number
    // of zero-delay entries in a row, and all of them go out in this frame.
    const std::vector<LevelEntry>& entries = definition_.entries;
    while (entryIndex < entries.size()) {
        const LevelEntry& entry = entries[entryIndex];
        createObject(entry.type, entry.position, entry.offset);
        // On return entryIndex still names the entry just created, and nextEnemy() steps past it
        // when the wait is over.
        if (!applyDelay(entry.delay)) return;
        ++entryIndex;
    }
}

bool GameLevel::applyDelay(int delay)
{
    if (delay == GameRules::kDelayNextAtOnce) {
        waitingForClear = false;
        return true;
    }
    if (std::find(GameRules::kTimedDelays.begin(), GameRules::kTimedDelays.end(), delay) !=
        GameRules::kTimedDelays.end()) {
        waitingForClear = false;
        pause(float(delay));
    } else if (delay == GameRules::kDelayUntilClear) {
        // No timer is started here; levelProgressCheck() sees the flag and calls nextEnemy() once
        // the field is clear.
        waitingForClear = true;
    }
    // Any other delay stops the stream for good.
    return false;
}

void GameLevel::pause(float delay)
{
    unschedule(&GameLevel::pause);
    schedule(&GameLevel::nextEnemy, delay);
}

void GameLevel::levelProgressCheck(float)
{
    if (waitingForClear) {
        if (!allCleared()) return;
        // The field is clear: the stream moves on to the entry after the one
        // that waited.
        waitingForClear = false;
        // The flag is cleared before this call because the next entry may set it again.
        nextEnemy();
        return;
    }
    // entryIndex reaches the end only when the last entry's own delay is over, so a delay of 3 s
    // there also holds back the win. A level without entries is never completed.
    if (definition_.entries.empty() || entryIndex < definition_.entries.size() || !allCleared()) return;
    unschedule(&GameLevel::levelProgressCheck);
    GameManager* manager = GameManager::sharedGameManager();
    // The check has already been cancelled, so in panic mode the level is not reported as won from
    // here.
    if (manager->getPanicMode()) return;
    if (Shuttle* ship = getShip()) ship->setCharacterState(kStateLevelCleared);
    manager->stopAndFadeBackgroundTrack();
    schedule(&GameLevel::callLevelCompleted, 0.5f);
}

void GameLevel::callLevelCompleted(float)
{
    unschedule(&GameLevel::callLevelCompleted);
    if (playEvents != nullptr) playEvents->levelWon();
}

void GameLevel::blinkReady(float)
{
    unschedule(&GameLevel::blinkReady);
    if (playEvents != nullptr) playEvents->shipSpawned();
}

void GameLevel::createObject(int type, int position, int offset)
{
    // The low four bits give 0 to 15, so the offset runs from 10 to 85 in steps of 5; bits of 7
    // give (7 + 2) * 5 = 45.
    if (offset == kRandomOffset) offset = int(((eng::arc4random() & 15u) + 2u) * 5u);
    // Two random bits plus 1 choose one of the positions 1 to 4.
    if (position == kRandomEdge) position = int((eng::arc4random() & 3u) + 1u);
    const ObjectFactory::Row* row = ObjectFactory::find(type);
    if (row == nullptr || row->create == nullptr) return;
    eng::RefPtr<GameCharacter> object = row->create();
    if (!object) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(row->firstFrame)) {
        object->setDisplayFrame(frame);
    }
    object->setPositionTag(position);
    object->setOffsetTag(offset);
    if (row->presetsHealth) object->setCharacterHealth(ObjectFactory::kPresetHealth);
    object->setPlayEvents(playEvents);
    // Spawning comes after the tags, because placement reads them, and before addChild(), so the
    // object has no parent yet while it is being placed.
    object->changeState(kStateSpawning);
    // Adding entryIndex tells objects of one kind apart: a row tag of 3000 would become 3007 for
    // entry 7. The sum must stay within the row's tag range, since allCleared() and pickShot() go
    // by tag.
    addChild(object.get(), ObjectFactory::kObjectZ, row->tag + (row->addsEntryIndex ? int(entryIndex) : 0));
    // Extra parts become children of the level, not of the object, so their positions are level
    // coordinates and they do not move with it.
    for (const ObjectFactory::ExtraPart& part : ObjectFactory::extraParts()) {
        if (part.type != type) continue;
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(part.frame);
        if (!sprite) continue;
        sprite->setPosition(part.position);
        sprite->setAnchorPoint(part.anchor);
        sprite->setRotation(0);
        sprite->setVisible(!part.hidden);
        addChild(sprite.get(), part.zOrder, part.tag);
    }
}
