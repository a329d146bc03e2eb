// Tiny pictures, sheets and fonts for render tests, made on the fly: a temp
// folder that FileUtils searches, PNGs written with SDL_image, textures built
// from pixel lists, and a helper to read single pixels back.
#pragma once

#include "core/Geometry.h"
#include "data/FileUtils.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace rendertest {

using PixelFn = std::function<eng::Color4B(int x, int y)>;

inline std::vector<std::uint8_t> makePixels(int w, int h, const PixelFn& colour)
{
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = colour(x, y);
            std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return rgba;
}

inline eng::RefPtr<eng::Texture> makeTexture(int w, int h, const PixelFn& colour)
{
    return eng::Texture::createFromPixels(w, h, makePixels(w, h, colour));
}

inline eng::RefPtr<eng::Texture> solidTexture(int w, int h, eng::Color4B c)
{
    return makeTexture(w, h, [c](int, int) { return c; });
}

inline bool writePng(const std::string& path, int w, int h, const PixelFn& colour)
{
    std::vector<std::uint8_t> rgba = makePixels(w, h, colour);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// RGBA of pixel (x, y) counted from the top-left of an image of width w.
inline eng::Color4B pixelAt(const std::vector<std::uint8_t>& rgba, int w, int x, int y)
{
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// A fresh folder that is FileUtils' only search path, with the picture and
// frame caches emptied so names from other tests cannot leak in.
class AssetFolderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        eng::FileUtils::instance().setSearchPaths({folder_.string()});
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
    }
    void TearDown() override
    {
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        eng::TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeText(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories((folder_ / name).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
    }
    void writePicture(const std::string& name, int w, int h, const PixelFn& colour) const
    {
        std::filesystem::create_directories((folder_ / name).parent_path());
        ASSERT_TRUE(writePng(path(name), w, h, colour));
    }
    // A unique name, for caches that are never emptied (fonts).
    static std::string unique(const std::string& stem, const std::string& extension)
    {
        return stem + "-" + std::to_string(counter_) + extension;
    }

  private:
    std::filesystem::path folder_;
    static inline int counter_ = 0;
};

} // namespace rendertest
