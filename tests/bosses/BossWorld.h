// A level in a running scene for boss tests: releases a boss the way the
// object factory does, runs it through its arrival into the attack loop and
// watches the shots it fires.
#pragma once

#include "enemies/EnemyWorld.h"

#include "bosses/BossWaypoints.h"
#include "enemies/EnemyWeapon.h"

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

    int musicPlays(const std::string& stem)
    {
        int n = 0;
        for (const eng::AudioEvent& e : audio().events())
            if (e.kind == eng::AudioEvent::Kind::PlayMusic && e.file.find(stem) != std::string::npos) ++n;
        return n;
    }
};
