/*
 * Sets up a boss that opens, raises minions, closes and tours the grid. The loop counts of its
 * animations serve as switches: a hit sets the closing animation's count to 0, which reads as
 * frozen, and the next opening or attack loop sets it back to 1. The waves are plain tables handed
 * to the base class.
 */
#include "bosses/Bubblevicious.h"

#include "bosses/OpeningLoop.h"
#include "enemies/Shard.h"
#include "enemies/Splish.h"

namespace {

constexpr unsigned kTravelLoops = 2; // the travel animation plays twice over along each leg
constexpr unsigned kOpeningLoops = 1;
constexpr unsigned kFrozen = 0; // a playing opening holds its frame

const MinionKind kSplish{&GameCharacter::make<Splish>, "Splish-Travel-1.png", 12300};
const MinionKind kShard{&GameCharacter::make<Shard>, "Shard-Travel-1.png", 12100};

// The minion count runs across both kinds: from 0, the seven Splishes take tags 12301 to 12307 and
// the Shard, launched last, takes 12108.
const WaveMinion kBurst1[] = {{&kSplish, 2, 20}, {&kSplish, 1, 50}, {&kSplish, 2, 80}};
const WaveMinion kBurst2[] = {{&kSplish, 1, 40}, {&kSplish, 1, 60}};
const WaveMinion kBurst3[] = {{&kSplish, 3, 30}, {&kSplish, 4, 70}, {&kShard, 1, 50}};
const std::array<std::span<const WaveMinion>, 3> kBursts{kBurst1, kBurst2, kBurst3};

// The last stop is the arrival point of this boss's profile, so the next pass starts where this
// one ends.
constexpr std::array<Waypoint, 8> kTour{{{2, 1}, {2, 3}, {3, 2}, {0, 0}, {0, 4}, {3, 4}, {3, 0}, {1, 2}}};

} // namespace

eng::RefPtr<Bubblevicious> Bubblevicious::create() { return eng::createWithInit<Bubblevicious>(); }

void Bubblevicious::afterHit()
{
    if (disarmAnim) disarmAnim->setLoops(kFrozen);
}

bool Bubblevicious::openingFrozen() const { return disarmAnim && disarmAnim->getLoops() == kFrozen; }

void Bubblevicious::beforeDescent()
{
    if (travelAnim) travelAnim->setLoops(kTravelLoops);
}

void Bubblevicious::beforeOpening()
{
    if (armAnim) armAnim->setLoops(kOpeningLoops);
    if (disarmAnim) disarmAnim->setLoops(kOpeningLoops);
}

void Bubblevicious::attackAnimation()
{
    if (travelAnim) travelAnim->setLoops(kTravelLoops);
    if (disarmAnim) disarmAnim->setLoops(kOpeningLoops);
    // Held in locals because the loop is handed bare pointers, which must stay valid during the
    // call.
    eng::RefPtr<eng::FiniteTimeAction> opening = openingPlaying();
    eng::RefPtr<eng::FiniteTimeAction> closing = closingPlaying();
    setTravelSequence(openingLoop(*this, waypoints, {kTour, opening.get(), closing.get(), true, false}).get());
    changeState(kStateTravelling);
}

const Bubblevicious::Bursts& Bubblevicious::bursts() const { return kBursts; }

const BossProfile& Bubblevicious::profile() const { return *findBossProfile(kObjectTypeBubblevicious); }
