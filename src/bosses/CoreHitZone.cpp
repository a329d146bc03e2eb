/*
 * Answers with the default, damaging verdict inside the core box and a refusal outside it.
 */
#include "bosses/CoreHitZone.h"

namespace CoreHitZone {

HitVerdict judge(const GameCharacter& boss, const GameCharacter& shot)
{
    if (BossFight::touches(boss, shot, kCore)) return {};
    return {false, "SFX_WEAPON_DENIED"};
}

} // namespace CoreHitZone
