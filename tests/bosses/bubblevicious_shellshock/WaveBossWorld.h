// The two bosses that raise waves of enemies, released the way the object
// factory does, with what sets them apart for the tests that both share.
#pragma once

#include "bosses/BossWorld.h"

#include "bosses/Bubblevicious.h"
#include "bosses/ShellShock.h"

#include <array>
#include <vector>

// One minion of a wave: when it comes (seconds after the opening ends, so
// after the loop starts less the opening), its node tag, kind and entry tags.
struct ExpectedMinion {
    float seconds;
    int tag;
    GameObjectType type;
    int positionTag;
    int offsetTag;
};

template <class T> struct WaveBossTraits;

template <> struct WaveBossTraits<Bubblevicious> {
    static constexpr const char* kPicture = "Bubblevicious-Travel-1.png";
    static constexpr const char* kOpenPicture = "Bubblevicious-Open-4.png";
    static constexpr const char* kHitPicture = "Bubblevicious-Hit-1.png";
    // The opening (its disarm animation) and so the window, 0.5 s shorter.
    static constexpr float kOpening = 2.0f;
    static constexpr int kTag = 10700;
    static constexpr int kHiddenSteps = 15 * 60;
    static constexpr int kScore = 10000;
    static constexpr GameObjectType kType = kObjectTypeBubblevicious;
    static constexpr const char* kMusic = "bgm_mini_boss";
    static constexpr const char* kOtherMusic = "bgm_last_boss";
    static constexpr std::array<Waypoint, 8> kTour{{{2, 1}, {2, 3}, {3, 2}, {0, 0}, {0, 4}, {3, 4}, {3, 0}, {1, 2}}};
    // Each leg lasts at least as long as the travel animation twice over.
    static constexpr float kShortestLeg = 2 * 4 * 0.25f;
    static std::vector<ExpectedMinion> wave()
    {
        return {
            {0, 12301, kObjectTypeSplish, 2, 20}, {0, 12302, kObjectTypeSplish, 1, 50},
            {0, 12303, kObjectTypeSplish, 2, 80}, {2, 12304, kObjectTypeSplish, 1, 40},
            {2, 12305, kObjectTypeSplish, 1, 60}, {4, 12306, kObjectTypeSplish, 3, 30},
            {4, 12307, kObjectTypeSplish, 4, 70}, {4, 12108, kObjectTypeShard, 1, 50},
        };
    }
    // Where a shot hits the open boss: anywhere.
    static std::vector<std::pair<eng::Vec2, bool>> openHits() { return {{{0, 0}, true}, {{24, 12}, true}}; }
};

template <> struct WaveBossTraits<ShellShock> {
    static constexpr const char* kPicture = "ShellShock-Open-1.png";
    static constexpr const char* kOpenPicture = "ShellShock-Open-5.png";
    static constexpr const char* kHitPicture = "ShellShock-Hit-1.png";
    // The last boss stays open 2.5 s a pass.
    static constexpr float kOpening = 3.0f;
    static constexpr int kTag = 10800;
    static constexpr int kHiddenSteps = 30;
    static constexpr int kScore = 50000;
    static constexpr GameObjectType kType = kObjectTypeShellShock;
    static constexpr const char* kMusic = "bgm_last_boss";
    static constexpr const char* kOtherMusic = "bgm_mini_boss";
    static constexpr std::array<Waypoint, 8> kTour{{{2, 1}, {2, 3}, {3, 2}, {0, 0}, {0, 4}, {4, 4}, {4, 0}, {1, 2}}};
    static constexpr float kShortestLeg = 0;
    static std::vector<ExpectedMinion> wave()
    {
        return {
            {0, 12301, kObjectTypeSplish, 2, 20},   {0, 12302, kObjectTypeSplish, 1, 50},
            {0, 12303, kObjectTypeSplish, 2, 80},   {2, 12404, kObjectTypeBones, 1, 40},
            {2, 12405, kObjectTypeBones, 1, 60},    {4, 11506, kObjectTypeTickTock, 3, 30},
            {4, 11507, kObjectTypeTickTock, 4, 70}, {4, 12108, kObjectTypeShard, 1, 50},
        };
    }
    // Only the box (x - 14, y - 36, 18, 20) below the body is soft.
    static std::vector<std::pair<eng::Vec2, bool>> openHits()
    {
        return {{{-5, -26}, true}, {{0, 16}, false}, {{24, 0}, false}};
    }
};

template <class T> class WaveBossWorld : public BossWorld {
  protected:
    using Traits = WaveBossTraits<T>;
    static constexpr float kOpening = Traits::kOpening; // the disarm animation
    static constexpr float kClosing = 4 * 0.125f;       // the arm animation
    static constexpr float kOpenDelay = 0.5f;

    eng::RefPtr<T> released() { return boss<T>(Traits::kPicture, Traits::kTag); }

    // Released and run into its attack loop, one step after the loop
    // started; `opening` replaces the disarm animation first when given.
    eng::RefPtr<T> fighting(eng::Animation* opening = nullptr)
    {
        eng::RefPtr<T> b = released();
        runSteps(Traits::kHiddenSteps + kActivateSteps - 1);
        if (opening) b->setDisarmAnim(opening);
        runSteps(2);
        return b;
    }

    // Seconds of one leg of the tour (a Bubblevicious leg lasts at least as
    // long as its travel animation) and of the moves themselves.
    static float legSeconds(float moveSeconds) { return std::max(moveSeconds, Traits::kShortestLeg); }
    // Seconds from the loop's start to the arrival at each waypoint of the
    // tour, and to the end of the pass, for an opening lasting `opening` seconds.
    struct Timetable {
        std::vector<float> arrivals;
        float passEnd = 0;
    };
    static Timetable timetable(const BossWaypoints& grid, float opening)
    {
        Timetable table;
        float t = opening + kClosing;
        eng::Vec2 from = grid.at({1, 2});
        for (std::size_t i = 0; i < Traits::kTour.size(); ++i) {
            const eng::Vec2 to = grid.at(Traits::kTour[i]);
            const float move = from.distance(to) / 100;
            table.arrivals.push_back(t + move);
            t += legSeconds(move) + (i + 1 < Traits::kTour.size() ? 1.0f : 0.5f);
            from = to;
        }
        table.passEnd = t;
        return table;
    }

    // The vulnerable flag after each of `steps` steps.
    std::vector<bool> traceVulnerable(const T& b, int steps)
    {
        std::vector<bool> trace;
        for (int i = 0; i < steps; ++i) {
            runSteps(1);
            trace.push_back(b.isVulnerable());
        }
        return trace;
    }
    // Indices where the trace switches, with the value it switches to.
    static std::vector<std::pair<std::size_t, bool>> switches(const std::vector<bool>& trace)
    {
        std::vector<std::pair<std::size_t, bool>> found;
        for (std::size_t i = 1; i < trace.size(); ++i)
            if (trace[i] != trace[i - 1]) found.emplace_back(i, trace[i]);
        return found;
    }

    // Runs until the boss is open (at most `limit` steps); false if it never opens.
    bool runUntilOpen(const T& b, int limit = 30 * 60)
    {
        for (int i = 0; i < limit && !b.isVulnerable(); ++i)
            runSteps(1);
        return b.isVulnerable();
    }
    bool runUntilShut(const T& b, int limit = 30 * 60)
    {
        for (int i = 0; i < limit && b.isVulnerable(); ++i)
            runSteps(1);
        return !b.isVulnerable();
    }
};
