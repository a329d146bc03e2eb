#include "bosses/WaveBoss.h"

#include "bosses/OpeningLoop.h"

bool WaveBoss::init()
{
    vulnerable = false;
    return Boss::init();
}

void WaveBoss::initAnimations()
{
    Boss::initAnimations();
    const char* list = profile().animationList;
    setArmAnim(loadPlistForAnimationWithName("armAnim", list).get());
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", list).get());
}

void WaveBoss::toggleVulnerable()
{
    if (OpeningLoop::toggle(*this, vulnerable)) beforeOpening();
}

void WaveBoss::toggleDelay(float dt)
{
    (void)dt;
    OpeningLoop::open(*this, vulnerable);
}

void WaveBoss::raiseSplishes()
{
    BossWave::raise(*this, minionCount, bursts()[0]);
    schedule(&WaveBoss::raiseSplishes2, BossWave::kBurstInterval);
}

void WaveBoss::raiseSplishes2(float dt)
{
    (void)dt;
    unschedule(&WaveBoss::raiseSplishes2);
    BossWave::raise(*this, minionCount, bursts()[1]);
    schedule(&WaveBoss::raiseSplishes3, BossWave::kBurstInterval);
}

void WaveBoss::raiseSplishes3(float dt)
{
    (void)dt;
    unschedule(&WaveBoss::raiseSplishes3);
    BossWave::raise(*this, minionCount, bursts()[2]);
}

HitVerdict WaveBoss::judgeOpen(const GameCharacter& boss, const GameCharacter& shot) const
{
    (void)boss;
    (void)shot;
    return {};
}

HitZone WaveBoss::hitZone()
{
    return [this](const GameCharacter& boss, const GameCharacter& shot) {
        return vulnerable ? judgeOpen(boss, shot) : HitVerdict{false, "SFX_WEAPON_DENIED"};
    };
}
