// Boss tests for the bosses that add enemies to the level: stepping until
// something appears, the minions in play and a simple trace of the loop.
#pragma once

#include "bosses/BossWorld.h"

#include <functional>
#include <vector>

// One leg of a boss loop: to a waypoint at points per second, then a wait.
struct BossLeg {
    Waypoint to;
    float speed;
    float waitAfter;
};

class MinionBossWorld : public BossWorld {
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

    std::vector<GameCharacter*> characters(int low, int high) const
    {
        std::vector<GameCharacter*> found;
        for (eng::Node* node : tagged(low, high))
            if (auto* c = dynamic_cast<GameCharacter*>(node)) found.push_back(c);
        return found;
    }

    // The boss's position after each of `steps` steps.
    std::vector<eng::Vec2> tracePositions(const eng::Node& b, int steps)
    {
        std::vector<eng::Vec2> positions;
        for (int i = 0; i < steps; ++i) {
            runSteps(1);
            positions.push_back(b.getPosition());
        }
        return positions;
    }

    // For each waypoint in turn, the step (1-based) at which the trace first
    // comes within a point of it after reaching the one before; -1 when never.
    static std::vector<int> arrivals(const std::vector<eng::Vec2>& positions, const BossWaypoints& grid,
                                     const std::vector<Waypoint>& course)
    {
        std::vector<int> steps;
        std::size_t from = 0;
        for (const Waypoint w : course) {
            std::size_t i = from;
            while (i < positions.size() && positions[i].distance(grid.at(w)) > 1.0f)
                ++i;
            if (i == positions.size()) {
                steps.push_back(-1);
                return steps;
            }
            steps.push_back(int(i + 1));
            from = i + 1;
        }
        return steps;
    }

    // Seconds along a course of legs from `start`, each leg followed by its
    // wait, after `leadIn` seconds; the end of each leg.
    static std::vector<float> legEnds(const BossWaypoints& grid, Waypoint start, const std::vector<BossLeg>& legs,
                                      float leadIn = 0)
    {
        std::vector<float> ends;
        float t = leadIn;
        eng::Vec2 from = grid.at(start);
        for (const BossLeg& leg : legs) {
            t += from.distance(grid.at(leg.to)) / leg.speed;
            ends.push_back(t);
            t += leg.waitAfter;
            from = grid.at(leg.to);
        }
        return ends;
    }
};
