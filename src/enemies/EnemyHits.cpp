#include "enemies/EnemyHits.h"

#include "manager/GameRules.h"
#include "objects/CollisionDetection.h"
#include "objects/HitField.h"
#include "render/RenderTarget.h"

namespace EnemyHits {

namespace {

bool isPlayerShotTag(int tag) { return tag >= GameRules::kPlayerShotTag && tag <= GameRules::kPlayerShotLast; }

eng::RenderTarget* detectionGrid(const GameCharacter& enemy)
{
    eng::Node* parent = enemy.getParent();
    if (const HitField* level = HitField::of(parent)) return level->getDetectionGrid();
    return parent ? dynamic_cast<eng::RenderTarget*>(parent->getChildByTag(GameRules::kDetectionGridTag)) : nullptr;
}

GameCharacter* characterOf(GameCharacter* character) { return character; }
GameCharacter* characterOf(const eng::RefPtr<eng::Node>& node) { return GameCharacter::from(node.get()); }

// Tests the enemy against the player's shots (and the ship) in `objects`, in
// order: a list of nodes, or the level's pick of them.
template <typename List>
void testHitsIn(GameCharacter& enemy, const List& objects, const HitRule& onHit, bool includeShip)
{
    CollisionDetection* collisions = CollisionDetection::GetInstance();
    // Looked up once a pair's boxes meet: most steps no pair's do.
    eng::RenderTarget* grid = nullptr;
    bool gridFound = false;
    // Nothing but a hit changes the enemy, so its state and box are read
    // again only after one.
    bool dead = enemy.getCharacterState() == kStateDead;
    eng::Rect box = enemy.boundingBox();
    for (const auto& entry : objects) {
        if (dead) break;
        GameCharacter* other = characterOf(entry);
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

} // namespace

void takeDoubleDamage(GameCharacter& enemy, GameCharacter& hitBy)
{
    (void)hitBy;
    enemy.changeState(kStateTakingDamage);
    enemy.changeState(enemy.getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
}

void testHits(GameCharacter& enemy, const GameObjectList& objects, const HitRule& onHit, bool includeShip)
{
    // The level picks the shots and the ship out of its list once for all
    // the enemies it steps; any other list is walked whole.
    HitField* level = HitField::of(enemy.getParent());
    if (const std::vector<GameCharacter*>* picked = level ? level->playerShotsAndShipIn(objects) : nullptr) {
        testHitsIn(enemy, *picked, onHit, includeShip);
    } else {
        testHitsIn(enemy, objects, onHit, includeShip);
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
