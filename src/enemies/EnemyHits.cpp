#include "enemies/EnemyHits.h"

#include "manager/GameRules.h"
#include "objects/CollisionDetection.h"
#include "render/RenderTarget.h"

namespace EnemyHits {

namespace {

bool isPlayerShotTag(int tag) { return tag >= GameRules::kPlayerShotTag && tag <= GameRules::kPlayerShotLast; }

eng::RenderTarget* detectionGrid(const GameCharacter& enemy)
{
    const eng::Node* level = enemy.getParent();
    return level ? dynamic_cast<eng::RenderTarget*>(level->getChildByTag(GameRules::kDetectionGridTag)) : nullptr;
}

} // namespace

void takeDoubleDamage(GameCharacter& enemy, GameCharacter& hitBy)
{
    (void)hitBy;
    enemy.changeState(kStateTakingDamage);
    enemy.changeState(enemy.getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
}

void testHits(GameCharacter& enemy, const GameObjectList& objects, const HitRule& onHit, bool includeShip)
{
    CollisionDetection* collisions = CollisionDetection::GetInstance();
    // Looked up once a pair's boxes meet: most steps no pair's do.
    eng::RenderTarget* grid = nullptr;
    bool gridFound = false;
    // Nothing but a hit changes the enemy, so its state and box are read
    // again only after one.
    bool dead = enemy.getCharacterState() == kStateDead;
    eng::Rect box = enemy.boundingBox();
    for (const eng::RefPtr<eng::Node>& node : objects) {
        if (dead) break;
        auto* other = GameCharacter::from(node.get());
        if (!other || other == &enemy) continue;
        const bool shot = isPlayerShotTag(other->getTag());
        if (!shot && !(includeShip && other->getTag() == GameRules::kShipTag)) continue;
        if (!box.intersectsRect(other->boundingBox())) continue;
        if (!gridFound) {
            grid = detectionGrid(enemy);
            gridFound = true;
        }
        if (!collisions->areTheSpritesColliding(&enemy, other, true, grid)) continue;
        onHit(enemy, *other);
        // Only the player's own shots are used up; the tag band alone is not enough.
        if (shot && other->getGameObjectTypeValue() == kObjectTypeShuttleWeapon) other->changeState(kStateDead);
        dead = enemy.getCharacterState() == kStateDead;
        box = enemy.boundingBox();
    }
}

bool restartOrRemove(GameCharacter& enemy, CharacterStates staysPut)
{
    if (enemy.numberOfRunningActions() != 0) return true;
    if (enemy.getCharacterState() == kStateDead) {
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
