// Bosses released through the level's object factory, so that the pictures
// built together with their bodies (a shine, two arms) are in the level too.
#pragma once

#include "bosses/BossWorld.h"

#include <cmath>

class EntryBossWorld : public BossWorld {
  protected:
    // The factory's protocol for one entry; the boss is found by its tag.
    template <class T> eng::RefPtr<T> fromEntry(int type, int tag)
    {
        level->createObject(type, 4, 80);
        return eng::RefPtr<T>(dynamic_cast<T*>(level->getChildByTag(tag)));
    }
    template <class T> eng::RefPtr<T> fightingFromEntry(int type, int tag)
    {
        eng::RefPtr<T> b = fromEntry<T>(type, tag);
        runSteps(kHiddenSteps + kActivateSteps + 1);
        return b;
    }

    eng::Node* part(int tag) const { return level->getChildByTag(tag); }

    // Rotation brought into [0, 360).
    static float normalised(float degrees)
    {
        const float r = std::fmod(degrees, 360.0f);
        return r < 0 ? r + 360 : r;
    }
};
