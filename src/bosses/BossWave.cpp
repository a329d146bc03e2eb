/*
 * Passes each entry of a burst to BossMinion::launch, with no explicit position given.
 */
#include "bosses/BossWave.h"

namespace BossWave {

void raise(GameCharacter& boss, int& minionCount, std::span<const WaveMinion> burst)
{
    for (const WaveMinion& m : burst)
        BossMinion::launch(boss, minionCount, *m.kind, {m.positionTag, m.offsetTag, std::nullopt});
}

} // namespace BossWave
