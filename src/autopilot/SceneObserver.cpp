/*
 * Reads one frame of the level into a PilotView. A single pass over the level's children picks out
 * the characters, fills the ship's fields from the one carrying the ship's tag and sorts the rest
 * by tag and then by type. Velocity is the difference from the position stored on the previous
 * call, so look has to run once per frame for the numbers to mean points per frame. Each call
 * collects its positions in a fresh map that replaces the old one at the end.
 */
#include "autopilot/SceneObserver.h"

#include "bosses/WaveBoss.h"
#include "level/GameLevel.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"

#include <algorithm>

namespace {

// A jump further than this between two frames is a new object that took an
// old one's place, not motion.
constexpr float kLargestStep = 24.0f;

// Both ends are inclusive and compared by enumerator order, so a type inserted between first and
// last takes on that row's kind.
struct KindRange {
    GameObjectType first;
    GameObjectType last;
    SeenKind kind;
};
// Among hostile objects: enemies and bosses by their kind; the rest are shots.
constexpr KindRange kHostileKinds[] = {
    {kObjectTypeScout, kObjectTypeBones, SeenKind::Enemy},
    {kObjectTypeInsectidroid, kObjectTypeShellShock, SeenKind::Boss},
};
constexpr KindRange kFriendlyKinds[] = {
    {kObjectTypePowerUpFuel, kObjectTypePowerUpFuel, SeenKind::FuelPowerUp},
    {kObjectTypePowerUpShields, kObjectTypePowerUpAutofire, SeenKind::PowerUp},
    {kObjectTypeAstronaut, kObjectTypeAstronaut, SeenKind::Astronaut},
    {kObjectTypePowerUp1UP, kObjectTypePowerUp1UP, SeenKind::PowerUp},
};

std::optional<SeenKind> lookUp(GameObjectType type, const auto& table)
{
    for (const KindRange& row : table)
        if (type >= row.first && type <= row.last) return row.kind;
    return std::nullopt;
}

bool shipAnswersControls(CharacterStates state)
{
    // States not listed count as answering, kStateInvincible among them: a blinking ship is still
    // in play.
    switch (state) {
    case kStateDead:
    case kStateSpawning:
    case kStateLevelCleared:
    case kStateIntruded:
    case kStateOutOfFuel:
        return false;
    default:
        return true;
    }
}

eng::Vec2 centreOf(const eng::Rect& box)
{
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

} // namespace

// The tag decides the side and the type the kind. A type missing from the hostile table still
// counts as a shot to dodge, while one missing from the friendly table gives none and is left out
// of the view.
std::optional<SeenKind> SceneObserver::kindOf(const GameCharacter& object)
{
    const int tag = object.getTag();
    if (tag >= GameRules::kShipContactFirst && tag <= GameRules::kShipContactLast) {
        return lookUp(object.getGameObjectTypeValue(), kHostileKinds).value_or(SeenKind::HostileShot);
    }
    return lookUp(object.getGameObjectTypeValue(), kFriendlyKinds);
}

bool SceneObserver::opensUp(const GameCharacter& object) { return dynamic_cast<const WaveBoss*>(&object) != nullptr; }

bool SceneObserver::showsShutFace(const GameCharacter& object)
{
    const auto* boss = dynamic_cast<const WaveBoss*>(&object);
    if (boss == nullptr) return false;
    // Only the last opening frame counts as open; the earlier ones still read as shut. The empty
    // check must come first because back() needs at least one frame.
    if (const eng::Animation* opening = boss->getDisarmAnim(); opening && !opening->getFrames().empty()) {
        if (boss->isFrameDisplayed(opening->getFrames().back().get())) return false;
    }
    // Without this a boss struck while open would read as shut for as long as its hit flash shows.
    if (const eng::Animation* hit = boss->getHitAnim()) {
        for (const eng::RefPtr<eng::SpriteFrame>& frame : hit->getFrames())
            if (boss->isFrameDisplayed(frame.get())) return false;
    }
    return true;
}

eng::Vec2 SceneObserver::motionOf(const eng::Node* node, eng::Vec2 position,
                                  std::unordered_map<const eng::Node*, eng::Vec2>& seen) const
{
    // Stored before the lookup, so an object met for the first time reports no motion now but has
    // a base for the next frame.
    seen[node] = position;
    const auto last = lastPositions_.find(node);
    if (last == lastPositions_.end()) return {};
    const eng::Vec2 step = position - last->second;
    // A step of (20, 20) is about 28.3 long and becomes zero; one of exactly 24 is kept.
    return step.length() > kLargestStep ? eng::Vec2{} : step;
}

PilotView SceneObserver::look(const GameLevel& level)
{
    const GameManager& game = *GameManager::sharedGameManager();
    PilotView view;
    view.field = game.contentSize();
    view.fuel = game.getShuttleFuel();
    view.shields = game.getShuttleShields();
    view.bossGaugeShown = game.getShowBossLife();
    view.bossGauge = game.getBossLife();
    std::unordered_map<const eng::Node*, eng::Vec2> seen;
    for (const eng::RefPtr<eng::Node>& child : level.getChildren()) {
        const auto* object = dynamic_cast<const GameCharacter*>(child.get());
        if (object == nullptr) continue;
        const eng::Rect box = object->boundingBox();
        const eng::Vec2 centre = centreOf(box);
        // The ship is placed by its node position, everything else by the centre of its box. With
        // no ship among the children, shipInPlay keeps its default of false.
        if (child->getTag() == GameRules::kShipTag) {
            view.shipInPlay = shipAnswersControls(object->getCharacterState());
            view.shipBlinking = object->getCharacterState() == kStateInvincible;
            view.shipPosition = object->getPosition();
            view.shipVelocity = motionOf(child.get(), view.shipPosition, seen);
            view.shipRotation = object->getRotation();
            view.shipRadius = std::max(box.size.width, box.size.height) / 2;
            continue;
        }
        const std::optional<SeenKind> kind = kindOf(*object);
        if (!kind) continue;
        // Taken before the visibility test so that a hidden object is tracked too and has a
        // velocity in the first frame it shows.
        const eng::Vec2 motion = motionOf(child.get(), centre, seen);
        if (!object->isVisible()) continue;
        view.objects.push_back({*kind,
                                centre,
                                motion,
                                std::max(box.size.width, box.size.height) / 2,
                                {box.size.width / 2, box.size.height / 2},
                                opensUp(*object),
                                showsShutFace(*object)});
    }
    // Replacing the whole map drops nodes that have left the level. The stored pointers serve only
    // as keys and are not followed.
    lastPositions_ = std::move(seen);
    return view;
}
