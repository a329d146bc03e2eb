// Helpers shared by the shooters' tests: stepping until something happens,
// the shots of one kind in play, and the frames at which a sound was played.
#pragma once

#include "enemies/EnemyWorld.h"

#include "enemies/EnemyWeapon.h"

#include <functional>
#include <vector>

class ShooterWorld : public EnemyWorld {
  protected:
    // Steps until `done` holds; the number of steps taken, or -1 after `limit`.
    int stepsUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            runSteps(1);
            if (done()) return i;
        }
        return -1;
    }
    // Steps until the sound has been played `times` times in all.
    int stepsUntilPlayed(const char* sound, int times, int limit)
    {
        return stepsUntil([&] { return playCount(sound) >= times; }, limit);
    }

    std::vector<EnemyWeapon*> shots(int tag) const
    {
        std::vector<EnemyWeapon*> found;
        for (eng::Node* n : tagged(tag, tag))
            if (auto* s = dynamic_cast<EnemyWeapon*>(n)) found.push_back(s);
        return found;
    }

    static eng::SpriteFrame* frame(const char* name)
    {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }
};

// Expects two points to agree to a thousandth of a point.
#define EXPECT_POINT_NEAR(a, b)                                                                                        \
    do {                                                                                                               \
        EXPECT_NEAR((a).x, (b).x, 1e-3);                                                                               \
        EXPECT_NEAR((a).y, (b).y, 1e-3);                                                                               \
    } while (0)
