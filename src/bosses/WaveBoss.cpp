#include "bosses/WaveBoss.h"

#include "bosses/GatedAnimate.h"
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
    // True means the opening is pending, so beforeOpening runs ahead of the moment shots can hurt,
    // and not at all on shutting.
    if (OpeningLoop::toggle(*this, vulnerable)) beforeOpening();
}

void WaveBoss::toggleDelay(float dt)
{
    (void)dt;
    OpeningLoop::open(*this, vulnerable);
    // Where the opening is shorter than the delay, the boss opens after it
    // has ended, maybe during the closing: it still shows its open face
    // (unless it is dying, when its death animation owns the picture).
    if (getCharacterState() == kStateDead || !disarmAnim || disarmAnim->getFrames().empty()) return;
    setDisplayFrame(disarmAnim->getFrames().back().get());
}

eng::RefPtr<eng::ActionInterval> WaveBoss::travelPlaying()
{
    return GatedAnimate::create(travelAnim.get(), {[this] { return !holdsPicture(); }, nullptr, nullptr});
}

eng::RefPtr<eng::FiniteTimeAction> WaveBoss::hitPlaying()
{
    return GatedAnimate::create(hitAnim.get(), {[this] { return vulnerable; }, nullptr, nullptr});
}

// The open face, the opening's last frame, waits for the boss to open: the
// switch-on shows it (toggleDelay).
eng::RefPtr<eng::FiniteTimeAction> WaveBoss::openingPlaying()
{
    return GatedAnimate::create(disarmAnim.get(), {[this] { return !openingFrozen(); }, [this] { return vulnerable; },
                                                   [this](bool on) { changingPicture = on; }});
}

eng::RefPtr<eng::FiniteTimeAction> WaveBoss::closingPlaying()
{
    return GatedAnimate::create(armAnim.get(),
                                {[this] { return !vulnerable; }, nullptr, [this](bool on) { changingPicture = on; }});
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
        // The flag is read at each hit through the captured this, so one rule serves both states
        // but must not outlive the boss.
        return vulnerable ? judgeOpen(boss, shot) : HitVerdict{false, "SFX_WEAPON_DENIED"};
    };
}
