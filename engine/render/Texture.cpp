#include "render/Texture.h"

#include "render/PngDecoder.h"
#include "render/StbImage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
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

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate writes at most 1032 bytes per byte it reads (see PngDecoder).
constexpr std::size_t kMostInflatedPerByte = 1032;
constexpr std::size_t kInflateSlack = 1024;

std::uint32_t bigEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The picture's size from its header (the first chunk, IHDR): false unless
// both sides are 1..kMaxSide and the file's data could inflate to rows of
// that size in its colour type and depth, so a file cannot make the picture
// claim more memory than its data could fill.
bool readPngSize(const std::vector<std::uint8_t>& file, int& width, int& height)
{
    if (file.size() < 33 || !std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin())) return false;
    if (bigEndian(&file[8]) != 13 || std::memcmp(&file[12], "IHDR", 4) != 0) return false;
    const std::uint32_t w = bigEndian(&file[16]), h = bigEndian(&file[20]);
    const auto most = std::uint32_t(PngDecoder::kMaxSide);
    if (w == 0 || h == 0 || w > most || h > most) return false;
    const std::size_t depth = file[24];
    // Channels of each colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
    constexpr std::array<std::size_t, 7> kChannels{1, 0, 3, 1, 2, 0, 4};
    const std::size_t channels = file[25] < kChannels.size() ? kChannels[file[25]] : 0;
    if (channels == 0) return false;
    const std::size_t rowBytes = (std::size_t(w) * channels * depth + 7) / 8 + 1;
    if (rowBytes * h > file.size() * kMostInflatedPerByte + kInflateSlack) return false;
    width = int(w);
    height = int(h);
    return true;
}

// The desktop reads the game's own pictures (8-bit RGBA) on its fast path
// and everything else with stb_image; the browser uses stb_image for all.
// Both decode every picture to the same pixels.
std::optional<DecodedPng> decodePng(const std::vector<std::uint8_t>& file)
{
#ifndef __EMSCRIPTEN__
    if (std::optional<DecodedPng> png = PngDecoder::decodeRgba8(file)) return png;
#endif
    if (file.size() > std::size_t(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (decoded == nullptr) return std::nullopt;
    DecodedPng png{w, h, std::vector<std::uint8_t>(decoded, decoded + std::size_t(w) * std::size_t(h) * 4)};
    stbi_image_free(decoded);
    return png;
}

} // namespace

RefPtr<Texture> Texture::createFromFile(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    if (!readPngSize(file, width, height)) return nullptr;
    RefPtr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->file_ = std::move(file);
    texture->path_ = fullPath;
    texture->id_ = nextTextureId();
    return texture;
}

void Texture::decode() const
{
    const std::lock_guard<std::mutex> lock(decoding_);
    if (decoded_.load(std::memory_order_relaxed)) return;
    std::optional<DecodedPng> png = decodePng(file_);
    if (png && png->width == width_ && png->height == height_) {
        pixels_ = std::move(png->rgba);
    } else {
        std::cerr << "Cannot decode the picture " << path_ << ": it is left transparent\n";
        pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    }
    file_ = {};
    decoded_.store(true, std::memory_order_release);
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0) return nullptr;
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    RefPtr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->decoded_.store(true, std::memory_order_relaxed);
    texture->id_ = nextTextureId();
    return texture;
}

std::uint8_t Texture::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return getPixels()[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + 3];
}

} // namespace eng
