// Software drawing speed: a 320 x 180 play field magnified 6 times onto a
// 1920 x 1080 off-screen output (as on a machine without a graphics card),
// with three full-screen backgrounds and 200 turning, fading sprites.
#include "core/Scene.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kFieldW = 320, kFieldH = 180, kScale = 6, kSprites = 200;

// A small deterministic generator so every run draws the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^32, so overflow is well defined. The low bits of such
        // a generator repeat after short periods, so next() drops the lowest eight.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Takes rng by reference so that successive textures continue one sequence instead of repeating
// the same pixels.
eng::RefPtr<eng::Texture> texture(int w, int h, Lcg& rng, int opaquePercent)
{
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // The remainder is 0..99, so 100 makes every pixel solid and 8 about 8 in 100.
        const bool solid = int(rng.next() % 100) < opaquePercent;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = std::uint8_t(rng.next());
        rgba[i + 3] = solid ? 255 : 0;
    }
    return eng::Texture::createFromPixels(w, h, std::move(rgba));
}

struct SceneSetup {
    eng::RefPtr<eng::Scene> scene;
    // Borrowed pointers, usable only while the scene keeps its children alive.
    std::vector<eng::Sprite*> sprites;
};

SceneSetup buildScene()
{
    Lcg rng;
    SceneSetup setup;
    setup.scene = eng::Scene::create();
    // Children are placed in 320 x 180 field units; the scene's scale spreads them over the
    // output.
    setup.scene->setScale(kScale);
    // Backgrounds: one opaque, two parallax layers mostly see-through.
    for (const int opaque : {100, 20, 8}) {
        eng::RefPtr<eng::Sprite> bg = eng::Sprite::createWithTexture(texture(kFieldW, kFieldH, rng, opaque));
        bg->setAnchorPoint({0, 0});
        setup.scene->addChild(bg);
    }
    const eng::RefPtr<eng::Texture> shapes[] = {texture(16, 16, rng, 70), texture(24, 12, rng, 80),
                                                texture(8, 8, rng, 90)};
    for (int i = 0; i < kSprites; ++i) {
        eng::RefPtr<eng::Sprite> s = eng::Sprite::createWithTexture(shapes[i % 3]);
        s->setPosition(float(rng.next() % kFieldW), float(rng.next() % kFieldH));
        s->setRotation(float(rng.next() % 360));
        // 96 + 0..159 gives 96..255, which fits the byte without wrapping.
        s->setOpacity(std::uint8_t(96 + rng.next() % 160));
        setup.scene->addChild(s);
        setup.sprites.push_back(s.get());
    }
    return setup;
}

void BM_RenderScene(benchmark::State& state)
{
    const auto renderer = eng::Renderer::createOffscreen(kFieldW * kScale, kFieldH * kScale);
    SceneSetup setup = buildScene();
    for (auto _ : state) {
        // Turning happens inside the timed loop, so its cost counts too. At 1.5 degrees a frame, a
        // sprite is back at its first angle after 240 frames.
        for (eng::Sprite* s : setup.sprites)
            s->setRotation(s->getRotation() + 1.5f);
        renderer->renderScene(setup.scene);
    }
    // kIsRate divides the iteration count by the measured time, which UseRealTime() below makes
    // wall-clock time.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
