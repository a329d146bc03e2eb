// A picture in memory: RGBA8 pixels (rows from the top, straight alpha).
// Drawing samples these pixels directly; id() is unique for the process, so
// anything keeping a derived copy (an upload, a mask) can key it by id().
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Texture : public Ref {
  public:
    // Null when the file is missing or not a readable PNG.
    static RefPtr<Texture> createFromFile(const std::string& fullPath);
    static RefPtr<Texture> createFromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }
    [[nodiscard]] Size getContentSize() const { return {float(width_), float(height_)}; }
    [[nodiscard]] const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    // 0 outside the picture.
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;
    [[nodiscard]] std::uint64_t id() const { return id_; }

  private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_ = 0;
};

} // namespace eng
