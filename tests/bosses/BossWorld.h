// A level in a running scene for boss tests: releases a boss the way the
// object factory does, runs it through its arrival into the attack loop and
// watches the shots it fires.
#pragma once

#include "enemies/EnemyWorld.h"

#include "bosses/BossWaypoints.h"
#include "enemies/EnemyWeapon.h"
#include "manager/GameRules.h"
#include "objects/CollisionDetection.h"

#include <set>
#include <string>
#include <vector>

class BossWorld : public EnemyWorld {
  protected:
    static constexpr int kHiddenSteps = 15 * 60;   // from the entry to the descent
    static constexpr int kGaugeSteps = 8 * 60;     // from the descent to the gauge
    static constexpr int kActivateSteps = 11 * 60; // from the descent to the attack loop

    template <class T> eng::RefPtr<T> boss(const char* picture, int tag) { return release<T>(picture, tag, 3, 50); }

    // Released, then run until the attack loop has started.
    template <class T> eng::RefPtr<T> fightingBoss(const char* picture, int tag)
    {
        eng::RefPtr<T> b = boss<T>(picture, tag);
        runSteps(kHiddenSteps + kActivateSteps + 1);
        return b;
    }

    int bossLife() const { return GameManager::sharedGameManager()->getBossLife(); }
    void setBossLife(int v) { GameManager::sharedGameManager()->setBossLife(v); }

    std::vector<EnemyWeapon*> shots(int tag) const
    {
        std::vector<EnemyWeapon*> found;
        for (eng::Node* node : tagged(tag, tag))
            if (auto* shot = dynamic_cast<EnemyWeapon*>(node)) found.push_back(shot);
        return found;
    }

    // A player shot at an offset from the target, and the step that meets it.
    eng::RefPtr<ShuttleWeapon> shotAtOffset(const eng::Node* target, eng::Vec2 offset)
    {
        eng::RefPtr<ShuttleWeapon> shot = shotAt(target->getPosition() + offset);
        runSteps(1);
        return shot;
    }

    // The pixel test samples every fourth pixel, so a thin shot can slip
    // between samples: a shot that was not used up is taken away and
    // another one put a point or so to the side (which moves the samples),
    // up to eight times. True once a shot was used up.
    bool strike(const eng::Node* target, eng::Vec2 offset = {})
    {
        constexpr float kSideSteps[] = {0, 1, -1, 2, -2, 3, -3, 4};
        for (const float side : kSideSteps) {
            const eng::RefPtr<ShuttleWeapon> shot = shotAtOffset(target, offset + eng::Vec2{side, 0});
            if (!inLevel(shot.get())) return true;
            shot->removeFromParent();
        }
        return false;
    }
    void strikeTimes(const eng::Node* target, int times, eng::Vec2 offset = {})
    {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(strike(target, offset)) << "strike " << i;
    }

    // True when the pixel test sees the shot on the boss right now.
    bool touching(GameCharacter* boss, GameCharacter* shot) const
    {
        auto* grid = dynamic_cast<eng::RenderTarget*>(level->getChildByTag(GameRules::kDetectionGridTag));
        return CollisionDetection::GetInstance()->areTheSpritesColliding(boss, shot, true, grid);
    }

    // What a boss in its attack loop does, step by step.
    struct LoopTrace {
        std::vector<eng::Vec2> positions;
        std::vector<bool> aOn, bOn;  // weapon timers scheduled after the step
        std::vector<int> newA, newB; // shots of each kind that appeared in the step
    };
    template <class T> LoopTrace traceLoop(T& b, int steps, int tagA, int tagB)
    {
        LoopTrace trace;
        std::set<const eng::Node*> seen;
        std::vector<eng::RefPtr<eng::Node>> keep; // so that no address is reused
        const auto fresh = [&](int tag) {
            int n = 0;
            for (eng::Node* shot : tagged(tag, tag))
                if (seen.insert(shot).second) {
                    keep.emplace_back(shot);
                    ++n;
                }
            return n;
        };
        for (int i = 0; i < steps; ++i) {
            runSteps(1);
            trace.positions.push_back(b.getPosition());
            trace.aOn.push_back(b.isScheduled(&T::weaponA));
            trace.bOn.push_back(b.isScheduled(&T::weaponB));
            trace.newA.push_back(fresh(tagA));
            trace.newB.push_back(fresh(tagB));
        }
        return trace;
    }

    int musicPlays(const std::string& stem)
    {
        int n = 0;
        for (const eng::AudioEvent& e : audio().events())
            if (e.kind == eng::AudioEvent::Kind::PlayMusic && e.file.find(stem) != std::string::npos) ++n;
        return n;
    }
};
