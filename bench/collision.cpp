// The pixel test for two overlapping 32 x 32 sprites, one of them rotated:
// the CPU test next to the reference that draws both into the render
// target and reads the pixels back. The same test once the sprite has moved
// since the last test (its raster worked out again), and the agreement with
// the reference over 10^5 random pairs.
#include "objects/ReferenceCollision.h"

#include "objects/CollisionDetection.h"
#include "objects/GameCharacter.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

class Piece : public GameCharacter {
  public:
    static eng::RefPtr<Piece> create() { return eng::createWithInit<Piece>(); }
};

// A 32 x 32 disc with a soft edge, like the game's round enemies.
eng::RefPtr<eng::Texture> discTexture()
{
    std::vector<std::uint8_t> px(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 15.5f) continue;
            std::uint8_t* p = &px[std::size_t(y * 32 + x) * 4];
            p[0] = 220;
            p[1] = 120;
            p[2] = 60;
            p[3] = d > 14 ? 128 : 255;
        }
    }
    return eng::Texture::createFromPixels(32, 32, std::move(px));
}

// The level-sized world of one collision test: a 684 x 400 target (twice a
// 342 x 200 play field) and two discs, b rotated by 33 degrees.
struct Scene {
    eng::RefPtr<eng::Texture> texture = discTexture();
    eng::RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(684, 400);
    eng::RefPtr<Piece> a = Piece::create();
    eng::RefPtr<Piece> b = Piece::create();

    explicit Scene(float distance)
    {
        for (Piece* p : {a.get(), b.get()}) {
            p->setTexture(texture.get());
            p->setTextureRect({{0, 0}, {32, 32}});
        }
        a->setPosition({200, 150});
        b->setPosition({200 + distance, 150 + distance / 2});
        b->setRotation(33);
    }
};

// Distance 20: the discs overlap. Distance 28: the boxes overlap, the discs do not.
void BM_PixelTestCpu(benchmark::State& state)
{
    Scene scene(float(state.range(0)));
    CollisionDetection* detection = CollisionDetection::GetInstance();
    const bool expected = drawnCollision(scene.a.get(), scene.b.get(), true, scene.target.get());
    for (auto _ : state) {
        const bool hit = detection->areTheSpritesColliding(scene.a.get(), scene.b.get(), true, scene.target.get());
        benchmark::DoNotOptimize(hit);
        if (hit != expected) state.SkipWithError("the CPU test disagrees with the drawn reference");
    }
}
BENCHMARK(BM_PixelTestCpu)->Arg(20)->Arg(28);

void BM_PixelTestDrawnReference(benchmark::State& state)
{
    Scene scene(float(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawnCollision(scene.a.get(), scene.b.get(), true, scene.target.get()));
}
BENCHMARK(BM_PixelTestDrawnReference)->Arg(20)->Arg(28);

// b moves by a quarter pixel and back between tests, so every test works
// out b's raster again: the cost of the first test after a step.
void BM_PixelTestCpuAfterMove(benchmark::State& state)
{
    Scene scene(float(state.range(0)));
    CollisionDetection* detection = CollisionDetection::GetInstance();
    const eng::Vec2 at = scene.b->getPosition();
    bool moved = false;
    for (auto _ : state) {
        scene.b->setPosition(moved ? at : at + eng::Vec2{0.25f, 0});
        moved = !moved;
        benchmark::DoNotOptimize(
            detection->areTheSpritesColliding(scene.a.get(), scene.b.get(), true, scene.target.get()));
    }
}
BENCHMARK(BM_PixelTestCpuAfterMove)->Arg(20)->Arg(28);

// A 64 x 32 sheet: the soft disc and a ring with colours that show in one
// channel only in places.
eng::RefPtr<eng::Texture> pairSheet()
{
    std::vector<std::uint8_t> px(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16;
            const float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* disc = &px[std::size_t(y * 64 + x) * 4];
            std::uint8_t* ring = disc + 32 * 4;
            if (d < 15) {
                disc[0] = std::uint8_t(40 + (x * 7 + y * 3) % 200);
                disc[2] = std::uint8_t(255 - disc[0]);
                disc[3] = std::uint8_t(d > 13 ? 1 + (x * 9 + y * 5) % 255 : 255);
            }
            if (d > 10 && d < 15) {
                ring[0] = std::uint8_t(x < 16 ? 200 : 0);
                ring[2] = std::uint8_t(y < 16 ? 200 : 0);
                ring[3] = 255;
            }
        }
    }
    return eng::Texture::createFromPixels(64, 32, std::move(px));
}

// 10^5 random pairs (rotation, scale, flips, opacity, tint, anchors and
// children) against the drawn reference. Reports the disagreements, which
// must be 0, and the CPU test's time per pair (each pair tested once).
void BM_PixelTestRandomPairsAgree(benchmark::State& state)
{
    const eng::RefPtr<eng::Texture> sheet = pairSheet();
    const eng::RefPtr<eng::RenderTarget> target = eng::RenderTarget::create(684, 400);
    CollisionDetection* detection = CollisionDetection::GetInstance();
    constexpr int kPairs = 100000;
    for (auto _ : state) {
        std::mt19937 rng(2024);
        const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
        const auto piece = [&](eng::Vec2 at) {
            eng::RefPtr<Piece> p = Piece::create();
            p->setTexture(sheet.get());
            p->setTextureRect({{float(rng() % 2) * 32, 0}, {32, 32}});
            p->setPosition(at);
            p->setRotation(chance(30) ? float(rng() % 4) * 90 : uniform(0, 360));
            p->setScaleX(chance(50) ? 1 : uniform(0.4f, 2.5f) * (chance(15) ? -1.0f : 1.0f));
            p->setScaleY(chance(50) ? p->getScaleX() : uniform(0.4f, 2.5f));
            p->setFlipX(chance(20));
            p->setFlipY(chance(20));
            if (chance(15)) p->setOpacity(std::uint8_t(rng() % 256));
            if (chance(10)) p->setColor({std::uint8_t(rng() % 256), 0, std::uint8_t(rng() % 256)});
            if (chance(10)) p->setAnchorPoint({uniform(0, 1), uniform(0, 1)});
            if (chance(15)) {
                eng::RefPtr<Piece> child = Piece::create();
                child->setTexture(sheet.get());
                child->setTextureRect({{float(rng() % 2) * 32, 0}, {32, 32}});
                child->setPosition({uniform(-10, 40), uniform(-10, 40)});
                child->setRotation(uniform(0, 360));
                if (chance(30)) child->setOpacity(std::uint8_t(rng() % 256));
                p->setCascadeOpacityEnabled(chance(50));
                p->addChild(child.get(), chance(50) ? -1 : 1);
            }
            return p;
        };
        std::int64_t disagreements = 0, hits = 0;
        double cpuSeconds = 0;
        for (int i = 0; i < kPairs; ++i) {
            const eng::RefPtr<Piece> a = piece({uniform(-20, 704), uniform(-20, 420)});
            const eng::RefPtr<Piece> b = piece(a->getPosition() + eng::Vec2{uniform(-40, 40), uniform(-40, 40)});
            const auto start = std::chrono::steady_clock::now();
            const bool fast = detection->areTheSpritesColliding(a.get(), b.get(), true, target.get());
            cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool drawn = drawnCollision(a.get(), b.get(), true, target.get());
            disagreements += fast != drawn ? 1 : 0;
            hits += drawn ? 1 : 0;
        }
        state.counters["pairs"] = kPairs;
        state.counters["hits"] = double(hits);
        state.counters["disagreements"] = double(disagreements);
        state.counters["cpu_ns_per_pair"] = cpuSeconds * 1e9 / kPairs;
        if (disagreements != 0) state.SkipWithError("the CPU test disagrees with the drawn reference");
    }
}
BENCHMARK(BM_PixelTestRandomPairsAgree)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
