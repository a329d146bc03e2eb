// Where a window renderer's finished frames go: the platform's display. The
// renderer composes every frame on the CPU (render/Renderer.h) and hands it
// here with the placement it is shown at; off-screen renderers have no
// window output and keep their pixels in memory.
#pragma once

#include "render/FrameLayout.h"
#include "render/WindowFit.h"

#include <cstdint>
#include <vector>

namespace eng {

class WindowOutput {
  public:
    virtual ~WindowOutput() = default;

    // The drawable size in pixels; false when the display cannot say.
    virtual bool drawableSize(int& width, int& height) const = 0;
    // True when presenting waits for the display's refresh.
    [[nodiscard]] virtual bool presentsWithVsync() const = 0;
    // Shows `frame` (layout.width x layout.height RGBA8, rows from the top)
    // placed by `layout` and `fit` on an output of the given size, black
    // around it. Without `present` it only lands where readPixels sees it.
    virtual void show(const std::vector<std::uint8_t>& frame, const FrameLayout& layout, const WindowFit& fit,
                      int outputWidth, int outputHeight, bool present) = 0;
    // Forget whatever was uploaded to the display (after a lost device).
    virtual void dropUploads() = 0;
    // The output as RGBA8 rows from the top; empty on failure.
    [[nodiscard]] virtual std::vector<std::uint8_t> readPixels(int outputWidth, int outputHeight) const = 0;
};

} // namespace eng
