#include "render/Texture.h"

#include "render/StbImage.h"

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

// stb_image on every platform, so the desktop and the browser decode each
// picture to the same pixels.
RefPtr<Texture> Texture::createFromFile(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load(fullPath.c_str(), &w, &h, &channels, 4);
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
