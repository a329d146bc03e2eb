// Software drawing speed: a 320 x 180 play field magnified 6 times onto a
// 1920 x 1080 off-screen output (as on a machine without a graphics card),
// with three full-screen backgrounds and 200 turning, fading sprites
// (RenderSceneLoad.h; tests/bench checks the frame it draws). Side
// by side: SDL's own software renderer drawing the same scene with
// SDL_RenderGeometry at play-field size, then magnifying it onto the same
// output, as a reference for what the engine's canvas must at least match.
#include "RenderSceneLoad.h"

#include "core/Scene.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using bench::kFieldH;
using bench::kFieldW;
using bench::kScale;
using bench::SceneSetup;

// Measures the engine's canvas. The renderer and the scene are made before the timed loop, so an
// iteration holds only the turning of the sprites and one renderScene().
void BM_RenderScene(benchmark::State& state)
{
    const auto renderer = eng::Renderer::createOffscreen(bench::kOutputW, bench::kOutputH);
    SceneSetup setup = bench::buildScene();
    for (auto _ : state) {
        for (eng::Sprite* s : setup.sprites)
            s->setRotation(s->getRotation() + 1.5f);
        renderer->renderScene(setup.scene.get());
    }
    // kIsRate divides the count by the elapsed time: 120 iterations in 2 s report 60 fps. With
    // UseRealTime() that is wall-clock time.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// The scene's sprites as SDL draws them: textures of the same pixels and the
// same transforms, flipped to SDL's y-down field.
class SdlGeometryScene {
  public:
    // Borrows the scene's sprites, so `setup` must outlive this object. Each child of the scene
    // must be a sprite, as the result of asSprite() is used unchecked.
    explicit SdlGeometryScene(const SceneSetup& setup)
        : field_(SDL_CreateRGBSurfaceWithFormat(0, kFieldW, kFieldH, 32, SDL_PIXELFORMAT_RGBA32)),
          output_(SDL_CreateRGBSurfaceWithFormat(0, kFieldW * kScale, kFieldH * kScale, 32, SDL_PIXELFORMAT_RGBA32)),
          fieldRenderer_(SDL_CreateSoftwareRenderer(field_)), outputRenderer_(SDL_CreateSoftwareRenderer(output_))
    {
        // SDL reads this hint when a texture is created, so it has to be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        magnified_ =
            SDL_CreateTexture(outputRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kFieldW, kFieldH);
        for (const eng::RefPtr<eng::Node>& child : setup.scene->getChildren()) {
            const auto* sprite = child->asSprite();
            const eng::Texture* picture = sprite->getTexture();
            // A reference into the map: a picture seen for the first time gets a null entry, which
            // the branch below fills. Sprites with the same picture share one SDL texture.
            SDL_Texture*& texture = textures_[picture];
            if (texture == nullptr) {
                // The surface only wraps the picture's pixels, 4 bytes each, so a 32-pixel row has
                // a pitch of 128. SDL_CreateTextureFromSurface copies them, after which the
                // surface can go.
                SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<std::uint8_t*>(picture->getPixels().data()), picture->getPixelsWide(),
                    picture->getPixelsHigh(), 32, picture->getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
                texture = SDL_CreateTextureFromSurface(fieldRenderer_, pixels);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(pixels);
            }
            // Keeps the order of the children, so later ones are drawn over earlier ones.
            sprites_.push_back({sprite, texture});
        }
    }
    // Textures go before their renderers, since destroying a renderer frees its textures too, and
    // the renderers go before the surfaces they draw into.
    ~SdlGeometryScene()
    {
        for (auto& [picture, texture] : textures_)
            SDL_DestroyTexture(texture);
        SDL_DestroyTexture(magnified_);
        SDL_DestroyRenderer(fieldRenderer_);
        SDL_DestroyRenderer(outputRenderer_);
        SDL_FreeSurface(field_);
        SDL_FreeSurface(output_);
    }
    // The raw SDL pointers are owned here; a copy would destroy them twice.
    SdlGeometryScene(const SdlGeometryScene&) = delete;
    SdlGeometryScene& operator=(const SdlGeometryScene&) = delete;

    void draw()
    {
        SDL_SetRenderDrawColor(fieldRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(fieldRenderer_);
        // Two triangles over the corners below, 0-1-2 and 2-1-3, sharing the diagonal from 1 to 2.
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        for (const Drawn& d : sprites_) {
            // Read anew at every draw, so the rotation set by the benchmark loop shows up.
            const eng::AffineTransform t = d.sprite->nodeToParentTransform();
            const eng::Size size = d.sprite->getContentSize();
            const auto alpha = d.sprite->getOpacity();
            SDL_Vertex v[4];
            const float corners[4][2] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
            for (int k = 0; k < 4; ++k) {
                const eng::Vec2 p = t.apply({corners[k][0], corners[k][1]});
                // With a field 180 high, y = 0 lands on 180 and y = 180 on 0. The texture's v is
                // flipped likewise: the corner at y = 0 takes v = 1, the picture's last row.
                v[k].position = {p.x, float(kFieldH) - p.y};
                v[k].color = {255, 255, 255, alpha};
                v[k].tex_coord = {corners[k][0] / size.width, 1 - corners[k][1] / size.height};
            }
            SDL_RenderGeometry(fieldRenderer_, d.texture, v, 4, kIndices, 6);
        }
        // SDL batches its draw commands; without the flush the pixels read on the next line could
        // lack some of this frame.
        SDL_RenderFlush(fieldRenderer_);
        SDL_UpdateTexture(magnified_, nullptr, field_->pixels, field_->pitch);
        // Null rectangles stretch the whole field over the whole output, which therefore needs no
        // clearing.
        SDL_RenderCopy(outputRenderer_, magnified_, nullptr, nullptr);
        SDL_RenderFlush(outputRenderer_);
    }

  private:
    struct Drawn {
        const eng::Sprite* sprite;
        SDL_Texture* texture;
    };
    // Members are initialised in this order: the surfaces must come before the renderers made from
    // them.
    SDL_Surface* field_;
    SDL_Surface* output_;
    SDL_Renderer* fieldRenderer_;
    SDL_Renderer* outputRenderer_;
    SDL_Texture* magnified_ = nullptr;
    std::map<const eng::Texture*, SDL_Texture*> textures_;
    std::vector<Drawn> sprites_;
};

void BM_RenderSceneSdlGeometryReference(benchmark::State& state)
{
    SceneSetup setup = bench::buildScene();
    // Declared after `setup`, so it is destroyed first and its borrowed sprites stay valid to the
    // end.
    SdlGeometryScene sdl(setup);
    for (auto _ : state) {
        for (eng::Sprite* s : setup.sprites)
            s->setRotation(s->getRotation() + 1.5f);
        sdl.draw();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSceneSdlGeometryReference)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
