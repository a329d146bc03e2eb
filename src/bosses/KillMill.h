// The boss of area 6: fires nothing. At the start of every pass of its loop
// it launches waves of Gliders from its body and from the edges, ending with
// a KillDrill: 12 Gliders and one KillDrill per pass. Only a small box below
// its body can be hurt.
#pragma once

#include "bosses/Boss.h"

struct MinionKind;

class KillMill : public Boss {
  public:
    static eng::RefPtr<KillMill> create();
    void attackAnimation() override;

    // The wave chain, started by the loop: each step launches its minions
    // and starts the one-shot timer of the next. The steps do not look at
    // the boss's state: they go on until the boss leaves the level.
    void spawnGliders();
    void spawnGliders2(float dt = 0);
    void spawnGliders3(float dt = 0);
    void raiseGliders(float dt = 0);
    void raiseGliders2(float dt = 0);
    void raiseGliders3(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;

  private:
    // "SFX_TAKE_OFF" and a Glider 12 points to either side, 10 above the centre.
    void launchPair();
    // A minion entering from an edge, like a level entry.
    void launchFromEdge(const MinionKind& kind, int positionTag, int offsetTag);
};
