// A headless engine for tests: a clean director (no renderer, no window)
// running an empty scene, a fixed random seed, and the fixed 1/60 s game
// clock advanced by whole steps. Probe is a node that records what the
// engine does to it, step by step.
#pragma once

#include "core/Director.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// The step during which something happened: 1 for the first step run.
inline std::uint64_t currentStep() { return eng::Director::instance().getTotalSteps() + 1; }

class Probe : public eng::Node {
  public:
    static eng::RefPtr<Probe> create(std::vector<std::string>* log = nullptr, int* destroyed = nullptr)
    {
        eng::RefPtr<Probe> p = eng::createWithInit<Probe>();
        p->log_ = log;
        p->destroyed_ = destroyed;
        return p;
    }
    ~Probe() override
    {
        if (destroyed_) ++*destroyed_;
    }

    // Timer callbacks; each records the step it ran in and then runs `onFire`.
    void tickA(float dt) { fired("A", dt, fireA); }
    void tickB(float dt) { fired("B", dt, fireB); }
    void update(float dt) override { fired("update", dt, onUpdate); }

    std::vector<std::uint64_t> stepsA, stepsB, stepsUpdate;
    std::vector<float> dts;
    std::function<void(Probe&)> fireA, fireB, onUpdate;
    std::string name;

  private:
    void fired(const char* what, float dt, const std::function<void(Probe&)>& then)
    {
        const std::string w = what;
        (w == "A" ? stepsA : w == "B" ? stepsB : stepsUpdate).push_back(currentStep());
        dts.push_back(dt);
        if (log_) log_->push_back(name + ":" + w);
        if (then) then(*this);
    }

    std::vector<std::string>* log_ = nullptr;
    int* destroyed_ = nullptr;
};

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        eng::Director::instance().reset();
        eng::Random::instance().seed(1);
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_.get());
    }

    void TearDown() override
    {
        scene_.reset();
        eng::Director::instance().reset();
    }

    // Runs n fixed steps of the game clock.
    static void runSteps(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().step();
    }
    // Runs the steps that make up `seconds` of game time (rounded to the step).
    static void runSeconds(double seconds) { runSteps(int(std::lround(seconds * 60.0))); }

    eng::Scene& scene() { return *scene_; }

    // A probe added to the running scene.
    eng::RefPtr<Probe> addProbe(std::vector<std::string>* log = nullptr, int* destroyed = nullptr)
    {
        eng::RefPtr<Probe> p = Probe::create(log, destroyed);
        scene_->addChild(p.get());
        return p;
    }

  private:
    eng::RefPtr<eng::Scene> scene_;
};

} // namespace enginetest
