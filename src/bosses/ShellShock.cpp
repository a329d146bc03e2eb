/*
 * Supplies what sets this boss apart from other wave bosses: its three bursts of minions, its tour
 * and the zone that can be hurt while it is open. The shared opening loop drives the inherited
 * open/shut switch and raises the first burst, and the base class times the other two from there.
 */
#include "bosses/ShellShock.h"

#include "bosses/CoreHitZone.h"
#include "bosses/OpeningLoop.h"
#include "enemies/Bones.h"
#include "enemies/Shard.h"
#include "enemies/Splish.h"
#include "enemies/TickTock.h"

namespace {

const MinionKind kSplish{&GameCharacter::make<Splish>, "Splish-Travel-1.png", 12300};
const MinionKind kBones{&GameCharacter::make<Bones>, "Bones-Travel-1.png", 12400};
const MinionKind kTickTock{&GameCharacter::make<TickTock>, "TickTock-Travel-1.png", 11500};
const MinionKind kShard{&GameCharacter::make<Shard>, "Shard-Travel-1.png", 12100};

const WaveMinion kBurst1[] = {{&kSplish, 2, 20}, {&kSplish, 1, 50}, {&kSplish, 2, 80}};
const WaveMinion kBurst2[] = {{&kBones, 1, 40}, {&kBones, 1, 60}};
const WaveMinion kBurst3[] = {{&kTickTock, 3, 30}, {&kTickTock, 4, 70}, {&kShard, 1, 50}};
// The spans only point at the arrays above, which must therefore live as long as this table. The
// order is the order of raising: at 0, 2 and 4 s.
const std::array<std::span<const WaveMinion>, 3> kBursts{kBurst1, kBurst2, kBurst3};

// The tour dips to the bottom row, where the boss of area 7 turns at row 3.
constexpr std::array<Waypoint, 8> kTour{{{2, 1}, {2, 3}, {3, 2}, {0, 0}, {0, 4}, {4, 4}, {4, 0}, {1, 2}}};

} // namespace

eng::RefPtr<ShellShock> ShellShock::create() { return eng::createWithInit<ShellShock>(); }

// Asked only while the boss is open; the base class turns shots away itself while it is shut.
HitVerdict ShellShock::judgeOpen(const GameCharacter& boss, const GameCharacter& shot) const
{
    return CoreHitZone::judge(boss, shot);
}

void ShellShock::attackAnimation()
{
    // The parts carry raw pointers, so these two references keep the playings alive until the loop
    // is built. A missing animation gives null, and the loop leaves that step out.
    eng::RefPtr<eng::FiniteTimeAction> opening = openingPlaying();
    eng::RefPtr<eng::FiniteTimeAction> closing = closingPlaying();
    setTravelSequence(openingLoop(*this, waypoints, {kTour, opening.get(), closing.get(), false, true}).get());
    changeState(kStateTravelling);
}

const ShellShock::Bursts& ShellShock::bursts() const { return kBursts; }

const BossProfile& ShellShock::profile() const { return *findBossProfile(kObjectTypeShellShock); }
