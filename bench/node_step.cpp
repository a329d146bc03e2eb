// One fixed step of a busy tree: 1,000 nodes (20 groups of a parent and 49
// children), each running a sequence inside a spawn and one timer that
// fires every step. Target: under 0.25 ms per step on one core.
#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Busy : public eng::Node {
  public:
    static eng::RefPtr<Busy> create()
    {
        auto n = eng::createWithInit<Busy>();
        n->runAction(
            eng::RepeatForever::create(eng::Spawn::create({eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}),
                                                                                  eng::MoveBy::create(0.5f, {-10, 0})}),
                                                           eng::RotateBy::create(1.0f, 360)})
                                           .get())
                .get());
        n->schedule(&Busy::tick, 0.0f);
        return n;
    }
    void tick(float dt) { elapsed += dt; }
    float elapsed = 0;
};

void BM_StepOfAThousandNodes(benchmark::State& state)
{
    eng::Director& director = eng::Director::instance();
    director.reset();
    auto scene = eng::Scene::create();
    for (int g = 0; g < 20; ++g) {
        auto group = Busy::create();
        for (int c = 0; c < 49; ++c)
            group->addChild(Busy::create().get());
        scene->addChild(group.get());
    }
    director.runWithScene(scene.get());
    for (auto _ : state)
        director.step();
    state.counters["nodes"] = 1000;
    director.reset();
}

} // namespace

BENCHMARK(BM_StepOfAThousandNodes)->Unit(benchmark::kMicrosecond);
