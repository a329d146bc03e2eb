// A window renderer's output on SDL2: each finished frame becomes one
// streaming texture, magnified with nearest-neighbour sampling onto the
// window between black bars. SDL types stay inside the source file.
#pragma once

#include "render/WindowOutput.h"

#include <memory>

namespace eng {

class SdlWindowOutput : public WindowOutput {
  public:
    // `sdlWindow` is an SDL_Window*; null when SDL cannot make a renderer for it.
    static std::unique_ptr<SdlWindowOutput> create(void* sdlWindow);
    ~SdlWindowOutput() override;

    bool drawableSize(int& width, int& height) const override;
    [[nodiscard]] bool presentsWithVsync() const override;
    void show(const std::vector<std::uint8_t>& frame, const FrameLayout& layout, const WindowFit& fit, int outputWidth,
              int outputHeight, bool present) override;
    void dropUploads() override;
    [[nodiscard]] std::vector<std::uint8_t> readPixels(int outputWidth, int outputHeight) const override;

  private:
    struct Impl;
    explicit SdlWindowOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
