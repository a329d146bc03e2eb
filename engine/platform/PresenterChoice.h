// Chooses how the desktop window shows frames. Frames are composed on the
// CPU either way; only the last copy onto the window differs. A GPU
// presents them through SDL's accelerated renderer with vsync. Without one,
// SDL would pick a software OpenGL driver (Mesa's llvmpipe or softpipe),
// which spends far more memory, threads and CPU than SDL's own software
// renderer does for the same copy, so the software renderer is chosen.
#pragma once

#include <optional>
#include <string>

namespace eng {

class PresenterChoice {
  public:
    // Whether the OpenGL renderer string names a software rasteriser.
    static bool isSoftwareOpenGl(const std::string& glRenderer);
    // hasGpuDevice: a GPU device node is there. glRenderer: what OpenGL
    // reports, when it could be asked (nullopt when it could not).
    static bool useSoftwarePresenter(bool hasGpuDevice, const std::optional<std::string>& glRenderer);

    // Looks at the machine and, when the software renderer is the one to
    // use, tells SDL so (the render-driver and framebuffer hints). A render driver the user
    // named in the environment is left alone. Call after SDL_Init and
    // before the window's renderer is created; returns the choice.
    static bool applyToSdl();

  private:
    static bool hasGpuDevice();
    // GL_RENDERER from a hidden one-pixel OpenGL window, or nullopt.
    static std::optional<std::string> probeOpenGlRenderer();
};

} // namespace eng
