// A boss that opens up to raise a wave of minions each pass of its loop
// (areas 7 and 8): its opening and closing animations, whether it is open,
// the open/shut switch the loop drives and the three-burst wave. Shots are
// turned away while it is shut; judgeOpen decides while it is open.
//
// Its picture tells a player whether it can be hurt: the open face (the
// opening's last frame, or the hit flash) shows exactly while it is open.
// The opening and the closing hold the picture while they play, the travel
// animation sets no frames while they do or while the boss is open, the
// closing and the hit flash draw nothing over a shut or an open boss
// respectively, and the moment it opens shows the open face.
#pragma once

#include "bosses/Boss.h"
#include "bosses/BossWave.h"

#include <array>
#include <span>

class WaveBoss : public Boss {
  public:
    bool init() override;

    // Adds the opening (disarmAnim) and closing (armAnim) animations.
    void initAnimations() override;

    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = eng::RefPtr(a); }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = eng::RefPtr(a); }

    // Shuts the boss at once when open; otherwise opens it 0.5 s later
    // (toggleDelay).
    void toggleVulnerable();
    void toggleDelay(float dt = 0);
    bool isVulnerable() const { return vulnerable; }
    // True while the opening or the closing plays or the boss is open.
    bool holdsPicture() const { return vulnerable || changingPicture; }

    eng::RefPtr<eng::ActionInterval> travelPlaying() override;
    eng::RefPtr<eng::FiniteTimeAction> hitPlaying() override;

    // The wave: the first burst now, the second 2 s later (raiseSplishes2),
    // the third 2 s after that (raiseSplishes3).
    void raiseSplishes();
    void raiseSplishes2(float dt = 0);
    void raiseSplishes3(float dt = 0);

  protected:
    using Bursts = std::array<std::span<const WaveMinion>, 3>;

    virtual const Bursts& bursts() const = 0;
    virtual HitVerdict judgeOpen(const GameCharacter& boss, const GameCharacter& shot) const;
    // Runs when a shut boss has been set to open.
    virtual void beforeOpening() {}
    // A frozen opening sets no more frames.
    virtual bool openingFrozen() const { return false; }
    HitZone hitZone() override;

    // One playing of the opening (disarmAnim) and of the closing (armAnim);
    // null when missing.
    eng::RefPtr<eng::FiniteTimeAction> openingPlaying();
    eng::RefPtr<eng::FiniteTimeAction> closingPlaying();

    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
    bool vulnerable = false;
    bool changingPicture = false; // the opening or the closing plays
};
