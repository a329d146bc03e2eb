#include "render/Renderer.h"

#include "core/Scene.h"
#include "render/FrameLayout.h"
#include "render/PngEncoder.h"
#include "render/ScenePlacement.h"
#include "render/ShownFrame.h"
#include "render/SoftwareCanvas.h"
#include "render/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Copies the frame into an output-sized picture (rows from the top): each
// canvas pixel k times along its row and each row k times, which is what
// nearest-neighbour scaling by the whole number k gives. Only the part of
// the output the frame covers is written.
void magnifyInto(std::vector<std::uint8_t>& out, int outputWidth, int outputHeight,
                 const std::vector<std::uint8_t>& frame, const FrameLayout& layout)
{
    const int k = layout.magnification;
    const int left = layout.originX;
    const int top = outputHeight - (layout.originY + layout.height * k);
    const int firstRow = std::max(0, top), endRow = std::min(outputHeight, top + layout.height * k);
    const int firstColumn = std::max(0, left), endColumn = std::min(outputWidth, left + layout.width * k);
    if (firstRow >= endRow || firstColumn >= endColumn) return;
    const auto pitch = std::size_t(outputWidth) * 4;
    const std::size_t rowBytes = std::size_t(endColumn - firstColumn) * 4;
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* dst = out.data() + std::size_t(y) * pitch + std::size_t(firstColumn) * 4;
        if (y != firstRow && (y - top) % k != 0) {
            std::memcpy(dst, dst - pitch, rowBytes);
            continue;
        }
        const std::uint8_t* src = frame.data() + std::size_t((y - top) / k) * std::size_t(layout.width) * 4;
        // Canvas column c covers output columns left + c * k .. left + c * k + k - 1.
        int x = firstColumn;
        for (int c = (firstColumn - left) / k; x < endColumn; ++c) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, src + std::size_t(c) * 4, 4);
            const int end = std::min(endColumn, left + (c + 1) * k);
            for (; x < end; ++x, dst += 4)
                std::memcpy(dst, &pixel, 4);
        }
    }
}

// The frame stretched over the rectangle the fit gives it, nearest-neighbour,
// inside the fit's visible part (a fractional edge never spills into a bar).
void fitInto(std::vector<std::uint8_t>& out, int outputWidth, int outputHeight, const std::vector<std::uint8_t>& frame,
             const FrameLayout& layout, const WindowFit& fit)
{
    // The canvas is y-up from the output's bottom-left; rows here count from the top.
    const float perCanvas = fit.scale;
    const float k = float(layout.magnification);
    const float left = float(fit.offsetX) + float(layout.originX) * perCanvas / k;
    const float bottom = float(fit.offsetY) + float(layout.originY) * perCanvas / k;
    const float width = float(layout.width) * perCanvas;
    const float height = float(layout.height) * perCanvas;
    const float top = float(outputHeight) - (bottom + height);
    const Rect visible = fit.shownRect();
    const int clipX0 = std::max(0, int(visible.minX()));
    const int clipX1 = std::min(outputWidth, int(visible.minX()) + int(visible.size.width));
    const int clipY0 = std::max(0, outputHeight - int(visible.maxY()));
    const int clipY1 = std::min(outputHeight, outputHeight - int(visible.maxY()) + int(visible.size.height));
    for (int y = clipY0; y < clipY1; ++y) {
        const float v = (float(y) + 0.5f - top) / height;
        if (v < 0 || v >= 1) continue;
        const auto row = std::size_t(std::min(layout.height - 1, int(v * float(layout.height))));
        for (int x = clipX0; x < clipX1; ++x) {
            const float u = (float(x) + 0.5f - left) / width;
            if (u < 0 || u >= 1) continue;
            const auto column = std::size_t(std::min(layout.width - 1, int(u * float(layout.width))));
            std::memcpy(&out[(std::size_t(y) * std::size_t(outputWidth) + std::size_t(x)) * 4],
                        &frame[(row * std::size_t(layout.width) + column) * 4], 4);
        }
    }
}

} // namespace

// Frames are drawn on the CPU into `frame` (see FrameLayout), then either
// handed to the window's output or magnified into `picture`.
struct Renderer::Impl {
    std::unique_ptr<WindowOutput> window; // null: off-screen
    int outputWidth = 0, outputHeight = 0;

    FrameLayout layout;
    WindowFit fit;                   // where `frame` lands on the output
    std::vector<std::uint8_t> frame; // layout.width x layout.height RGBA8, rows from the top
    bool frameUnshown = false;       // drawn into since it was last shown
    ShownFrame shown;                // windows: what the window shows now
    // Off-screen: the output, rows from the top; made opaque black when
    // first needed, so a run that reads no picture never fills it.
    std::vector<std::uint8_t> picture;

    void place(const Node* scene, FrameLayout& frameLayout, WindowFit& frameFit) const
    {
        const ScenePlacement placement = ScenePlacement::choose(scene, outputWidth, outputHeight);
        frameLayout = placement.layout;
        frameFit = placement.fit;
    }

    void prepareFrame(const FrameLayout& next, const WindowFit& nextFit)
    {
        layout = next;
        fit = nextFit;
        // The clear sets every pixel, so the buffer is only sized, not zeroed.
        frame.resize(std::size_t(layout.width) * std::size_t(layout.height) * 4);
        SoftwareCanvas(frame.data(), layout.width, layout.height).clear({0, 0, 0, 255});
    }

    void ensurePicture()
    {
        if (!picture.empty()) return;
        picture.assign(std::size_t(outputWidth) * std::size_t(outputHeight) * 4, 0);
        for (std::size_t i = 3; i < picture.size(); i += 4)
            picture[i] = 255;
    }

    // True when the fit puts the frame where its layout says, whole pixels
    // and no bars: the case plain magnification handles.
    bool fitIsLayout() const
    {
        return fit.scale == float(layout.magnification) && fit.offsetX == 0 && fit.offsetY == 0;
    }

    // Copies the frame onto the output; the window's is shown with `present`,
    // unless the window shows this very frame already.
    void showFrame(bool present)
    {
        frameUnshown = false;
        if (window) {
            if (present && shown.isRepeat(frame, layout, outputWidth, outputHeight)) return;
            if (layout.width <= 0 || layout.height <= 0) return;
            window->show(frame, layout, fit, outputWidth, outputHeight, present);
            if (present) shown.remember(frame, layout, outputWidth, outputHeight);
            return;
        }
        if (layout.width > 0 && layout.height > 0 && fitIsLayout()) {
            ensurePicture();
            magnifyInto(picture, outputWidth, outputHeight, frame, layout);
            return;
        }
        // Bars are black, whatever an earlier frame left there.
        picture.clear();
        ensurePicture();
        if (layout.width > 0 && layout.height > 0) fitInto(picture, outputWidth, outputHeight, frame, layout, fit);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createForOutput(std::unique_ptr<WindowOutput> output)
{
    if (!output) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = std::move(output);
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
    int w = 0, h = 0;
    if (impl_->window->drawableSize(w, h)) {
        impl_->outputWidth = w;
        impl_->outputHeight = h;
    }
}

bool Renderer::presentsWithVsync() const { return impl_->window && impl_->window->presentsWithVsync(); }

Vec2 Renderer::outputToWorld(const Node* scene, Vec2 output) const
{
    FrameLayout layout;
    WindowFit fit;
    impl_->place(scene, layout, fit);
    return layout.outputToCanvas().inverted().apply(fit.windowToField(output));
}

void Renderer::renderScene(Node* scene)
{
    FrameLayout layout;
    WindowFit fit;
    impl_->place(scene, layout, fit);
    impl_->prepareFrame(layout, fit);
    if (scene != nullptr) {
        SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
        scene->visit(canvas, impl_->layout.outputToCanvas(), 255);
    }
    if (impl_->window)
        impl_->showFrame(true);
    else
        impl_->frameUnshown = true;
}

void Renderer::drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                        std::uint8_t opacity, Color3B tint, bool flipX, bool flipY)
{
    if (impl_->frame.empty()) {
        FrameLayout layout;
        WindowFit fit;
        impl_->place(nullptr, layout, fit);
        impl_->prepareFrame(layout, fit);
    }
    SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
    canvas.drawQuad(texture, source, quad, impl_->layout.outputToCanvas().concat(toWorld), opacity, tint, flipX, flipY);
    impl_->frameUnshown = true;
}

void Renderer::dropTextureCache()
{
    if (impl_->window) impl_->window->dropUploads();
    impl_->shown.forget();
}

void Renderer::forgetShownFrame() { impl_->shown.forget(); }

std::vector<std::uint8_t> Renderer::readPixels() const
{
    if (impl_->frameUnshown) impl_->showFrame(false);
    const int w = impl_->outputWidth, h = impl_->outputHeight;
    if (w <= 0 || h <= 0) return {};
    if (impl_->window) return impl_->window->readPixels(w, h);
    impl_->ensurePicture();
    return impl_->picture;
}

bool Renderer::savePNG(const std::string& path) const
{
    const std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty()) return false;
    return PngEncoder::writeFile(path, impl_->outputWidth, impl_->outputHeight, pixels);
}

} // namespace eng
