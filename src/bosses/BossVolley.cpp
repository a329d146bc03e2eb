/*
 * Launches one shot per offset and then adjusts each shot that was made; a failed launch does not
 * hold back the rest.
 */
#include "bosses/BossVolley.h"

#include "enemies/EnemyWeapon.h"

void fireVolley(GameCharacter& boss, const BossVolley& volley, std::span<const eng::Vec2> offsets)
{
    if (boss.getCharacterState() == kStateDead) return;
    for (const eng::Vec2 offset : offsets)
        if (EnemyWeapon* shot = EnemyWeapon::launch(boss.getParent(), volley.tag, volley.rotation,
                                                    boss.getPosition() + offset, nullptr, volley.zOrder)) {
            shot->setAnchorPoint(volley.anchor);
            // Set after the launch, so it replaces the kind's speed.
            if (volley.speed) shot->setFireSpeed(*volley.speed);
        }
}
