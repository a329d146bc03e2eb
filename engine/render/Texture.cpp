/*
 * Decodes picture files with SDL_image and wraps pixel buffers as textures. createFromFile
 * converts the picture to RGBA bytes, packs its rows and passes them to createFromPixels, which
 * checks the size and assigns the id.
 */
#include "render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {

namespace {

// Ids are never reused, so a renderer's cache entry can never be mistaken
// for a newer texture that happens to live at the same address.
std::uint64_t nextTextureId()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

RefPtr<Texture> Texture::createFromFile(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A in memory on either endianness, which the
    // code indexing by byte relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null test, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return nullptr;

    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because pitch may exceed w * 4; the padding must not reach the packed
        // buffer.
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                    std::size_t(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return createFromPixels(w, h, std::move(pixels));
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0) return nullptr;
    // This exact match is what lets alphaAt index after checking only the coordinates.
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    RefPtr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->id_ = nextTextureId();
    return texture;
}

std::uint8_t Texture::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // In a picture 10 wide, (2, 1) is pixel 12, so its alpha is byte 51.
    return pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + 3];
}

} // namespace eng
