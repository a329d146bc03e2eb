// A picture in memory: RGBA8 pixels (rows from the top, straight alpha).
// Drawing samples these pixels directly; id() is unique for the process, so
// anything keeping a derived copy (an upload, a mask) can key it by id().
//
// A picture read from a file knows its size from the file's header at once
// and decodes its pixels when they are first asked for: a program that never
// draws or tests a picture's pixels (the simulator of a short run, a tool
// that only needs frame sizes) never pays for a sprite sheet's decoding.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Texture : public Ref {
  public:
    // Null when the file is missing or not a PNG whose size can be read (or
    // whose data could not hold that many pixels). A file whose data turns
    // out damaged when its pixels are decoded leaves the picture transparent,
    // said once on standard error.
    static RefPtr<Texture> createFromFile(const std::string& fullPath);
    static RefPtr<Texture> createFromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }
    [[nodiscard]] Size getContentSize() const { return {float(width_), float(height_)}; }
    // width x height x 4 bytes, decoded on first use.
    [[nodiscard]] const std::vector<std::uint8_t>& getPixels() const
    {
        if (!decoded_.load(std::memory_order_acquire)) decode();
        return pixels_;
    }
    // 0 outside the picture.
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;
    [[nodiscard]] std::uint64_t id() const { return id_; }

  private:
    Texture() = default;
    void decode() const;

    int width_ = 0, height_ = 0;
    std::uint64_t id_ = 0;
    // The file's bytes until its pixels are decoded, and where it came from.
    mutable std::vector<std::uint8_t> file_;
    std::string path_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::atomic<bool> decoded_{false};
    mutable std::mutex decoding_;
};

} // namespace eng
