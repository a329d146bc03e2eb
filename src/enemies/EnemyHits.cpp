#include "enemies/EnemyHits.h"

#include "manager/GameRules.h"
#include "objects/CollisionDetection.h"
#include "objects/HitField.h"
#include "render/RenderTarget.h"

namespace EnemyHits {

namespace {

bool isPlayerShotTag(int tag) { return tag >= GameRules::kPlayerShotTag && tag <= GameRules::kPlayerShotLast; }

// One enemy's hit test, walked over a list in its order. Nothing but a hit
// changes the enemy, so its state and box are read again only after one.
class HitWalk {
  public:
    HitWalk(GameCharacter& enemy, const HitRule& onHit, bool includeShip)
        : enemy_(enemy), onHit_(onHit), includeShip_(includeShip), dead_(enemy.getCharacterState() == kStateDead),
          box_(enemy.boundingBox())
    {
    }

    [[nodiscard]] bool dead() const { return dead_; }
    [[nodiscard]] const eng::Rect& box() const { return box_; }

    // Tests one object; true after a hit.
    bool test(GameCharacter* other)
    {
        if (!other || other == &enemy_) return false;
        const bool shot = isPlayerShotTag(other->getTag());
        if (!shot && !(includeShip_ && other->getTag() == GameRules::kShipTag)) return false;
        if (!box_.intersectsRect(other->boundingBox())) return false;
        // Looked up once a pair's boxes meet: most steps no pair's do.
        if (!gridFound_) {
            grid_ = HitField::detectionGridOf(enemy_.getParent());
            gridFound_ = true;
        }
        if (!CollisionDetection::GetInstance()->areTheSpritesColliding(&enemy_, other, true, grid_)) return false;
        onHit_(enemy_, *other);
        // Only the player's own shots are used up; the tag band alone is not enough.
        if (shot && other->getGameObjectTypeValue() == kObjectTypeShuttleWeapon) other->changeState(kStateDead);
        dead_ = enemy_.getCharacterState() == kStateDead;
        box_ = enemy_.boundingBox();
        return true;
    }

  private:
    GameCharacter& enemy_;
    const HitRule& onHit_;
    bool includeShip_;
    bool dead_;
    eng::Rect box_;
    eng::RenderTarget* grid_ = nullptr;
    bool gridFound_ = false;
};

// Tests the enemy against every object of a list, in order.
void testHitsIn(GameCharacter& enemy, const GameObjectList& objects, const HitRule& onHit, bool includeShip)
{
    HitWalk walk(enemy, onHit, includeShip);
    for (const eng::RefPtr<eng::Node>& node : objects) {
        if (walk.dead()) break;
        walk.test(GameCharacter::from(node.get()));
    }
}

// The same over the level's binned shots and ship, asking only for those
// whose boxes may meet the enemy's: the others would fail the box test. A
// hit may change the enemy's box, so those after the hit are asked again.
void testHitsNear(GameCharacter& enemy, HitField& level, const HitRule& onHit, bool includeShip)
{
    HitWalk walk(enemy, onHit, includeShip);
    std::vector<ShotGrid::Item> near;
    ShotGrid::Order after;
    bool hitOnce = false;
    while (!walk.dead()) {
        level.shotsMeeting(walk.box(), hitOnce ? &after : nullptr, near);
        bool askAgain = false;
        for (const ShotGrid::Item& item : near) {
            if (walk.dead()) break;
            const eng::Rect before = walk.box();
            if (!walk.test(item.character)) continue;
            after = item.order;
            hitOnce = true;
            if (!(walk.box() == before)) {
                askAgain = true;
                break;
            }
        }
        if (!askAgain) break;
    }
}

} // namespace

void takeDoubleDamage(GameCharacter& enemy, GameCharacter& hitBy)
{
    (void)hitBy;
    enemy.changeState(kStateTakingDamage);
    // Health is read after the first step: 45 drops to 30 and then 15, and the next hit reaches 0
    // and kills.
    enemy.changeState(enemy.getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
}

void testHits(GameCharacter& enemy, const GameObjectList& objects, const HitRule& onHit, bool includeShip)
{
    // The level picks the shots and the ship out of its list once for all
    // the enemies it steps; any other list is walked whole.
    HitField* level = HitField::of(enemy.getParent());
    if (level != nullptr && level->handsOut(objects)) {
        testHitsNear(enemy, *level, onHit, includeShip);
    } else {
        testHitsIn(enemy, objects, onHit, includeShip);
    }
}

bool restartOrRemove(GameCharacter& enemy, CharacterStates staysPut)
{
    if (enemy.numberOfRunningActions() != 0) return true;
    if (enemy.getCharacterState() == kStateDead) {
        // The caller must end its step on false, as the level may have held the last reference to
        // the enemy.
        removeFromLevel(enemy);
        return false;
    }
    if (enemy.getCharacterState() != staysPut) enemy.changeState(kStateTravelling);
    return true;
}

void removeFromLevel(GameCharacter& enemy)
{
    enemy.setVisible(false);
    enemy.removeFromParent(true);
}

} // namespace EnemyHits
