// The browser's Renderer: frames are drawn on the CPU exactly as on the
// desktop (render/FrameLayout.h, render/SoftwareCanvas.h) and placed on the
// output the same way (render/WindowFit.h: a scene keeps the frame it was
// built for and is magnified by the largest whole number that fits). A
// window frame goes to the page's canvas at its own size, one canvas pixel
// per frame pixel; the page magnifies it with pixelated CSS to the place
// given here, so an unchanged frame costs nothing and the browser does the
// scaling. A screen that has not changed for half a second rests the page:
// the main loop leaves the display's refresh for a timer at 15 frames a
// second (the game still steps at 60 a second, four steps a frame), and
// stays there while the screen changes at most every quarter second (a
// blinking button) until the player touches or presses something
// (forgetShownFrame), so a paused or idle game costs the CPU little. An
// off-screen frame is magnified on the CPU into an output-sized buffer, as
// the desktop's software surface does.
#include "render/Renderer.h"

#include "core/Scene.h"
#include "render/FrameLayout.h"
#include "render/ScenePlacement.h"
#include "render/ShownFrame.h"
#include "render/SoftwareCanvas.h"
#include "render/WindowFit.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// The output is the page's game area in device pixels (Module.engOutput,
// kept by web/shell/app.js). A frame of w x h pixels is put on the canvas and
// the page shows it magnified `scale` times with its top-left at
// (left, top) device pixels of the output, inside the visible rectangle
// (clipLeft, clipTop, clipWidth, clipHeight), black elsewhere.
// clang-format off
EM_JS(int, eng_output_width, (), { return Module.engOutput ? Module.engOutput[0] : 0; });
EM_JS(int, eng_output_height, (), { return Module.engOutput ? Module.engOutput[1] : 0; });
EM_JS(void, eng_canvas_present, (const std::uint8_t* pixels, int w, int h), {
    const canvas = Module.canvas;
    if (!canvas) return;
    if (canvas.width != w || canvas.height != h) {
        canvas.width = w;
        canvas.height = h;
        Module.engImage = null;
    }
    const context = canvas.getContext("2d", {alpha : false});
    if (!Module.engImage) Module.engImage = context.createImageData(w, h);
    Module.engImage.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
    context.putImageData(Module.engImage, 0, 0);
});
EM_JS(void, eng_canvas_place, (float left, float top, float scale, int clipLeft, int clipTop, int clipWidth, int clipHeight), {
    if (Module.engPlace) Module.engPlace({left, top, scale, clip : [ clipLeft, clipTop, clipWidth, clipHeight ]});
});
// clang-format on

namespace eng {

namespace {

constexpr int kRestAfterRepeats = 30;
constexpr int kRestingFrameMs = 66;
constexpr double kRestingChangeGapMs = 250;

// The main loop (emscripten_set_main_loop) follows the display while the
// screen moves, a slow timer while it rests. Rest comes only after frames
// the main loop drew, so the loop exists whenever this is called.
void setMainLoopResting(bool resting)
{
    if (resting)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestingFrameMs);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

} // namespace

struct Renderer::Impl {
    bool window = false;
    int outputWidth = 0, outputHeight = 0;
    FrameLayout layout;
    WindowFit fit;
    std::vector<std::uint8_t> frame; // layout.width x layout.height RGBA8, rows from the top
    ShownFrame shown;                // windows: what the canvas holds now
    WindowFit placed;                // windows: where the page shows it
    FrameLayout placedLayout;
    bool everPlaced = false;
    int repeats = 0;         // frames in a row equal to the one shown
    bool restful = false;    // the main loop runs on the slow timer
    double lastChangeMs = 0; // when the shown frame last changed

    void place(const Node* scene, FrameLayout& frameLayout, WindowFit& frameFit) const
    {
        const ScenePlacement placement = ScenePlacement::choose(scene, outputWidth, outputHeight);
        frameLayout = placement.layout;
        frameFit = placement.fit;
    }

    void setRestful(bool rest)
    {
        if (rest == restful) return;
        restful = rest;
        setMainLoopResting(rest);
    }

    // A changed frame wakes a resting page unless changes come seldom.
    void frameChanged()
    {
        const double now = emscripten_get_now();
        if (restful && now - lastChangeMs < kRestingChangeGapMs) setRestful(false);
        lastChangeMs = now;
        repeats = 0;
    }

    void prepareFrame(const FrameLayout& next, const WindowFit& nextFit)
    {
        layout = next;
        fit = nextFit;
        frame.resize(std::size_t(layout.width) * std::size_t(layout.height) * 4);
        SoftwareCanvas(frame.data(), layout.width, layout.height).clear({0, 0, 0, 255});
    }

    // Only what changed reaches the page: the pixels when they differ from
    // the canvas's, the placement when the fit moved.
    void present()
    {
        if (layout.width <= 0 || layout.height <= 0) return;
        if (shown.isRepeat(frame, layout, outputWidth, outputHeight)) {
            if (++repeats >= kRestAfterRepeats) setRestful(true);
        } else {
            frameChanged();
            eng_canvas_present(frame.data(), layout.width, layout.height);
            shown.remember(frame, layout, outputWidth, outputHeight);
        }
        if (everPlaced && placed == fit && placedLayout == layout) return;
        placed = fit;
        placedLayout = layout;
        everPlaced = true;
        // The canvas's origin sits -k < origin <= 0 output pixels off the
        // frame's corner; y turns from up (the engine's) to down (the page's).
        const float perCanvas = fit.scale;
        const float k = float(layout.magnification);
        const float left = float(fit.offsetX) + float(layout.originX) * perCanvas / k;
        const float bottom = float(fit.offsetY) + float(layout.originY) * perCanvas / k;
        const float top = float(outputHeight) - (bottom + float(layout.height) * perCanvas);
        const Rect visible = fit.shownRect();
        eng_canvas_place(left, top, perCanvas, int(visible.minX()), outputHeight - int(visible.maxY()),
                         int(visible.size.width), int(visible.size.height));
    }

    // The frame at the place the layout gives it on the output, unfitted
    // (off-screen outputs are the size their scenes are built for);
    // opaque black where the frame does not reach.
    [[nodiscard]] std::vector<std::uint8_t> magnified() const
    {
        const int w = outputWidth, h = outputHeight, k = layout.magnification;
        std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4, 0);
        for (std::size_t i = 3; i < out.size(); i += 4)
            out[i] = 255;
        if (layout.width <= 0 || layout.height <= 0) return out;
        const int top = outputHeight - (layout.originY + layout.height * k);
        for (int y = 0; y < h; ++y) {
            const int sy = (y - top) >= 0 ? (y - top) / k : -1;
            if (sy < 0 || sy >= layout.height) continue;
            for (int x = 0; x < w; ++x) {
                const int sx = (x - layout.originX) >= 0 ? (x - layout.originX) / k : -1;
                if (sx < 0 || sx >= layout.width) continue;
                std::memcpy(&out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4],
                            &frame[(std::size_t(sy) * std::size_t(layout.width) + std::size_t(sx)) * 4], 4);
            }
        }
        return out;
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createForWindow(void*)
{
    auto impl = std::make_unique<Impl>();
    impl->window = true;
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(impl)));
    renderer->refreshOutputSize();
    return renderer;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->outputWidth = width;
    impl->outputHeight = height;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Size Renderer::getOutputSize() const { return {float(impl_->outputWidth), float(impl_->outputHeight)}; }

void Renderer::refreshOutputSize()
{
    if (!impl_->window) return;
    impl_->outputWidth = eng_output_width();
    impl_->outputHeight = eng_output_height();
}

// Frames are shown from requestAnimationFrame, which follows the display.
bool Renderer::presentsWithVsync() const { return impl_->window; }

Vec2 Renderer::outputToWorld(const Node* scene, Vec2 output) const
{
    FrameLayout layout;
    WindowFit fit;
    impl_->place(scene, layout, fit);
    return layout.outputToCanvas().inverted().apply(fit.windowToField(output));
}

void Renderer::renderScene(Node* scene)
{
    if (impl_->window) {
        FrameLayout layout;
        WindowFit fit;
        impl_->place(scene, layout, fit);
        impl_->prepareFrame(layout, fit);
    } else {
        const AffineTransform root = scene != nullptr ? scene->nodeToParentTransform() : AffineTransform{};
        impl_->prepareFrame(FrameLayout::choose(root, impl_->outputWidth, impl_->outputHeight), {});
    }
    if (scene != nullptr) {
        SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
        scene->visit(canvas, impl_->layout.outputToCanvas(), 255);
    }
    if (impl_->window) impl_->present();
}

void Renderer::drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                        std::uint8_t opacity, Color3B tint, bool flipX, bool flipY)
{
    if (impl_->frame.empty()) impl_->prepareFrame(FrameLayout::choose({}, impl_->outputWidth, impl_->outputHeight), {});
    SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
    canvas.drawQuad(texture, source, quad, impl_->layout.outputToCanvas().concat(toWorld), opacity, tint, flipX, flipY);
}

// Nothing uploaded can be lost: the canvas keeps its pixels.
void Renderer::dropTextureCache() {}

void Renderer::forgetShownFrame()
{
    impl_->shown.forget();
    impl_->everPlaced = false;
    impl_->repeats = 0;
    impl_->setRestful(false);
}

std::vector<std::uint8_t> Renderer::readPixels() const
{
    if (impl_->outputWidth <= 0 || impl_->outputHeight <= 0) return {};
    return impl_->magnified();
}

bool Renderer::savePNG(const std::string& path) const
{
    const std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty()) return false;
    return stbi_write_png(path.c_str(), impl_->outputWidth, impl_->outputHeight, 4, pixels.data(),
                          impl_->outputWidth * 4) != 0;
}

} // namespace eng
