// The pixel test for two overlapping 32 x 32 sprites, one of them rotated:
// the CPU test next to the reference that draws both into the render
// target and reads the pixels back.
#include "level/ReferenceCollision.h"

#include "level/CollisionDetection.h"
#include "level/GameCharacter.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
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
            p->setTexture(texture);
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
    const bool expected = drawnCollision(scene.a, scene.b, true, scene.target);
    for (auto _ : state) {
        const bool hit = detection->areTheSpritesColliding(scene.a, scene.b, true, scene.target);
        benchmark::DoNotOptimize(hit);
        if (hit != expected) state.SkipWithError("the CPU test disagrees with the drawn reference");
    }
}
BENCHMARK(BM_PixelTestCpu)->Arg(20)->Arg(28);

void BM_PixelTestDrawnReference(benchmark::State& state)
{
    Scene scene(float(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawnCollision(scene.a, scene.b, true, scene.target));
}
BENCHMARK(BM_PixelTestDrawnReference)->Arg(20)->Arg(28);

} // namespace
