// Bosses released through the level's object factory, so that the pictures
// built together with their bodies (a shine, two arms) are in the level too.
#pragma once

#include "bosses/BossWorld.h"

#include <cmath>
#include <span>
#include <vector>

// One leg of a loop: a pause, then an eased move to a waypoint at `speed`
// points per second.
struct TimedLeg {
    float pauseBefore;
    Waypoint to;
    float speed;
};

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

    static float legsSeconds(const BossWaypoints& grid, Waypoint start, std::span<const TimedLeg> legs)
    {
        float t = 0;
        eng::Vec2 from = grid.at(start);
        for (const TimedLeg& leg : legs) {
            t += leg.pauseBefore + from.distance(grid.at(leg.to)) / leg.speed;
            from = grid.at(leg.to);
        }
        return t;
    }
    // `positions` holds the boss's place after each step from the loop's
    // start: each waypoint is reached in turn, at its time.
    static void expectLegsOnTime(const std::vector<eng::Vec2>& positions, const BossWaypoints& grid, Waypoint start,
                                 std::span<const TimedLeg> legs)
    {
        std::size_t i = 0;
        for (std::size_t n = 1; n <= legs.size(); ++n) {
            const eng::Vec2 target = grid.at(legs[n - 1].to);
            while (i < positions.size() && positions[i].distance(target) > 1.0f)
                ++i;
            ASSERT_LT(i, positions.size()) << "leg " << n << " never reaches its waypoint";
            EXPECT_NEAR(float(i + 1) / 60, legsSeconds(grid, start, legs.first(n)), 2.5f / 60) << "leg " << n;
            ++i;
        }
    }
    // The length in steps of every run of `true`, in order.
    static std::vector<int> windows(const std::vector<bool>& on)
    {
        std::vector<int> lengths;
        for (std::size_t k = 0; k < on.size(); ++k)
            if (on[k] && (k == 0 || !on[k - 1])) {
                std::size_t e = k;
                while (e < on.size() && on[e])
                    ++e;
                lengths.push_back(int(e - k));
            }
        return lengths;
    }

    // Rotation brought into [0, 360).
    static float normalised(float degrees)
    {
        const float r = std::fmod(degrees, 360.0f);
        return r < 0 ? r + 360 : r;
    }
};
