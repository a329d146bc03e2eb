// Draws the node tree into a window or into an off-screen picture in memory.
// Each frame is drawn on the CPU with the same coverage rule as render
// targets (render/QuadSampler.h), at play-field resolution when the scene
// magnifies by a whole number (render/FrameLayout.h), then magnified with
// nearest-neighbour sampling to fit the output, centred between black bars
// (render/WindowFit.h). A scene keeps the frame size it was built for when
// the output changes.
// Renderer.cpp needs no display: a window's frames go to the platform's
// WindowOutput (SDL's in SdlWindowOutput.cpp, made by createForWindow). The
// browser build has its own source (RendererWeb.cpp) that shows frames on
// the page's canvas.
#pragma once

#include "core/Node.h"
#include "render/RenderContext.h"
#include "render/WindowOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Renderer : public RenderContext {
  public:
    // sdlWindow is an SDL_Window* (the browser build ignores it and draws on
    // the page's canvas); null when the renderer cannot be made.
    // Defined by the platform's window source, which the headless build leaves out.
    static std::unique_ptr<Renderer> createForWindow(void* sdlWindow);
    // A window renderer over the platform's output; null without one.
    static std::unique_ptr<Renderer> createForOutput(std::unique_ptr<WindowOutput> output);
    // A picture of the given pixel size in memory; works without a display.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer() override;

    [[nodiscard]] Size getOutputSize() const;
    // For windows: the drawable size may change on resize.
    void refreshOutputSize();
    // True when presenting waits for the display's refresh (windows only).
    [[nodiscard]] bool presentsWithVsync() const;
    // Output pixel (y up, e.g. a click) -> the scene's world space, through
    // the same placement its frame is shown with (render/WindowFit.h).
    [[nodiscard]] Vec2 outputToWorld(const Node* scene, Vec2 output) const;
    // Clears to black, visits the scene, presents (window) or keeps (off-screen).
    void renderScene(Node* scene);
    // Forget every uploaded texture (after a lost device); they are uploaded
    // again on next use.
    void dropTextureCache();
    // A window shows a frame identical to the one it showed last only once;
    // after this (its contents were lost: exposed, reset) it shows it again.
    void forgetShownFrame();
    // The last frame as RGBA8 rows from the top. Empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> readPixels() const;
    bool savePNG(const std::string& path) const;

    // Draws into the current frame in output pixels (y up); read-backs see it.
    void drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                  std::uint8_t opacity, Color3B tint, bool flipX, bool flipY) override;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
