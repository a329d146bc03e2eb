#include "render/Texture.h"

#include "render/PngDecoder.h"
#include "render/StbImage.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>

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

// The desktop reads the game's own pictures (8-bit RGBA) on its fast path
// and everything else with stb_image; the browser uses stb_image for all.
// Both decode every picture to the same pixels.
RefPtr<Texture> Texture::createFromFile(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
#ifndef __EMSCRIPTEN__
    if (std::optional<DecodedPng> png = PngDecoder::decodeRgba8(file)) {
        return createFromPixels(png->width, png->height, std::move(png->rgba));
    }
#endif
    if (file.size() > std::size_t(INT_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (decoded == nullptr) return nullptr;
    std::vector<std::uint8_t> pixels(decoded, decoded + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(decoded);
    return createFromPixels(w, h, std::move(pixels));
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0) return nullptr;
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
    return pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + 3];
}

} // namespace eng
