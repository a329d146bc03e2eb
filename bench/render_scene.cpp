// Software drawing speed: a 320 x 180 play field magnified 6 times onto a
// 1920 x 1080 off-screen output (as on a machine without a graphics card),
// with three full-screen backgrounds and 200 turning, fading sprites. Side
// by side: SDL's own software renderer drawing the same scene with
// SDL_RenderGeometry at play-field size, then magnifying it onto the same
// output, as a reference for what the engine's canvas must at least match.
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

constexpr int kFieldW = 320, kFieldH = 180, kScale = 6, kSprites = 200;

// A small deterministic generator so every run draws the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

eng::RefPtr<eng::Texture> texture(int w, int h, Lcg& rng, int opaquePercent)
{
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const bool solid = int(rng.next() % 100) < opaquePercent;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = std::uint8_t(rng.next());
        rgba[i + 3] = solid ? 255 : 0;
    }
    return eng::Texture::createFromPixels(w, h, std::move(rgba));
}

struct SceneSetup {
    eng::RefPtr<eng::Scene> scene;
    std::vector<eng::Sprite*> sprites;
};

SceneSetup buildScene()
{
    Lcg rng;
    SceneSetup setup;
    setup.scene = eng::Scene::create();
    setup.scene->setScale(kScale);
    // Backgrounds: one opaque, two parallax layers mostly see-through.
    for (const int opaque : {100, 20, 8}) {
        eng::RefPtr<eng::Sprite> bg = eng::Sprite::createWithTexture(texture(kFieldW, kFieldH, rng, opaque).get());
        bg->setAnchorPoint({0, 0});
        setup.scene->addChild(bg.get());
    }
    const eng::RefPtr<eng::Texture> shapes[] = {texture(16, 16, rng, 70), texture(24, 12, rng, 80),
                                                texture(8, 8, rng, 90)};
    for (int i = 0; i < kSprites; ++i) {
        eng::RefPtr<eng::Sprite> s = eng::Sprite::createWithTexture(shapes[i % 3].get());
        s->setPosition(float(rng.next() % kFieldW), float(rng.next() % kFieldH));
        s->setRotation(float(rng.next() % 360));
        s->setOpacity(std::uint8_t(96 + rng.next() % 160));
        setup.scene->addChild(s.get());
        setup.sprites.push_back(s.get());
    }
    return setup;
}

void BM_RenderScene(benchmark::State& state)
{
    const auto renderer = eng::Renderer::createOffscreen(kFieldW * kScale, kFieldH * kScale);
    SceneSetup setup = buildScene();
    for (auto _ : state) {
        for (eng::Sprite* s : setup.sprites)
            s->setRotation(s->getRotation() + 1.5f);
        renderer->renderScene(setup.scene.get());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// The scene's sprites as SDL draws them: textures of the same pixels and the
// same transforms, flipped to SDL's y-down field.
class SdlGeometryScene {
  public:
    explicit SdlGeometryScene(const SceneSetup& setup)
        : field_(SDL_CreateRGBSurfaceWithFormat(0, kFieldW, kFieldH, 32, SDL_PIXELFORMAT_RGBA32)),
          output_(SDL_CreateRGBSurfaceWithFormat(0, kFieldW * kScale, kFieldH * kScale, 32, SDL_PIXELFORMAT_RGBA32)),
          fieldRenderer_(SDL_CreateSoftwareRenderer(field_)), outputRenderer_(SDL_CreateSoftwareRenderer(output_))
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        magnified_ =
            SDL_CreateTexture(outputRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kFieldW, kFieldH);
        for (const eng::RefPtr<eng::Node>& child : setup.scene->getChildren()) {
            const auto* sprite = child->asSprite();
            const eng::Texture* picture = sprite->getTexture();
            SDL_Texture*& texture = textures_[picture];
            if (texture == nullptr) {
                SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<std::uint8_t*>(picture->getPixels().data()), picture->getPixelsWide(),
                    picture->getPixelsHigh(), 32, picture->getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
                texture = SDL_CreateTextureFromSurface(fieldRenderer_, pixels);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(pixels);
            }
            sprites_.push_back({sprite, texture});
        }
    }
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
    SdlGeometryScene(const SdlGeometryScene&) = delete;
    SdlGeometryScene& operator=(const SdlGeometryScene&) = delete;

    void draw()
    {
        SDL_SetRenderDrawColor(fieldRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(fieldRenderer_);
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        for (const Drawn& d : sprites_) {
            const eng::AffineTransform t = d.sprite->nodeToParentTransform();
            const eng::Size size = d.sprite->getContentSize();
            const auto alpha = d.sprite->getOpacity();
            SDL_Vertex v[4];
            const float corners[4][2] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
            for (int k = 0; k < 4; ++k) {
                const eng::Vec2 p = t.apply({corners[k][0], corners[k][1]});
                v[k].position = {p.x, float(kFieldH) - p.y};
                v[k].color = {255, 255, 255, alpha};
                v[k].tex_coord = {corners[k][0] / size.width, 1 - corners[k][1] / size.height};
            }
            SDL_RenderGeometry(fieldRenderer_, d.texture, v, 4, kIndices, 6);
        }
        SDL_RenderFlush(fieldRenderer_);
        SDL_UpdateTexture(magnified_, nullptr, field_->pixels, field_->pitch);
        SDL_RenderCopy(outputRenderer_, magnified_, nullptr, nullptr);
        SDL_RenderFlush(outputRenderer_);
    }

  private:
    struct Drawn {
        const eng::Sprite* sprite;
        SDL_Texture* texture;
    };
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
    SceneSetup setup = buildScene();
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
