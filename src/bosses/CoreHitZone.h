// The small box below the body through which the bosses of areas 5 and 6
// (and the last boss, while open) can be hurt: (x - 14, y - 36, 18, 20)
// from the boss's position. A shot touching the boss anywhere else is
// turned away with "SFX_WEAPON_DENIED".
#pragma once

#include "bosses/BossFight.h"

namespace CoreHitZone {

constexpr eng::Rect kCore{{-14, -36}, {18, 20}};

HitVerdict judge(const GameCharacter& boss, const GameCharacter& shot);

} // namespace CoreHitZone
