/*
 * Guards state changes against leaving death and applies one damage step.
 */
#include "enemies/EnemyStates.h"

#include "enemies/EnemyPlacement.h"
#include "manager/GameManager.h"

namespace EnemyStates {

bool enter(GameCharacter& enemy, CharacterStates newState)
{
    if (enemy.getCharacterState() == kStateDead) return false;
    enemy.setCharacterState(newState);
    return true;
}

void takeDamage(GameCharacter& enemy, const char* sound, eng::Animation* hitAnim)
{
    GameManager::sharedGameManager()->playSoundEffect(sound);
    // Health is not clamped, so 10 becomes -5; noticing that and starting the death is left to the
    // caller.
    enemy.setCharacterHealth(enemy.getCharacterHealth() - kDamageStep);
    if (eng::RefPtr<eng::FiniteTimeAction> hit = EnemyPlacement::playOnce(hitAnim)) enemy.runAction(hit.get());
}

} // namespace EnemyStates
