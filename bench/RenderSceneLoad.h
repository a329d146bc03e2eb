// The scene the render benchmark draws: a 320 x 180 play field magnified 6
// times onto a 1920 x 1080 output, with three full-screen backgrounds and
// 200 turning, fading sprites. The scene is built for that output (the
// director's window size), so the whole field is what is drawn.
#pragma once

#include "core/Director.h"
#include "core/Scene.h"
#include "render/Sprite.h"
#include "render/Texture.h"

#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int kFieldW = 320, kFieldH = 180, kScale = 6, kSprites = 200;
inline constexpr int kOutputW = kFieldW * kScale, kOutputH = kFieldH * kScale;

// A small deterministic generator so every run draws the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

inline eng::RefPtr<eng::Texture> texture(int w, int h, Lcg& rng, int opaquePercent)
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

// The scene, magnified `scale` times and built for a window of the
// field's size times `scale` (the director's window size is put back).
inline SceneSetup buildScene(int scale = kScale)
{
    eng::Director& director = eng::Director::instance();
    const eng::Size window = director.getWinSizeInPixels();
    director.setWinSizeInPixels({float(kFieldW * scale), float(kFieldH * scale)});
    Lcg rng;
    SceneSetup setup;
    setup.scene = eng::Scene::create();
    director.setWinSizeInPixels(window);
    setup.scene->setScale(float(scale));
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

} // namespace bench
