#include "render/Renderer.h"

#include "core/Scene.h"
#include "render/FrameLayout.h"
#include "render/PngEncoder.h"
#include "render/ScenePlacement.h"
#include "render/ShownFrame.h"
#include "render/SoftwareCanvas.h"
#include "render/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// Frames are drawn on the CPU into `frame` (see FrameLayout), then handed to
// SDL's renderer as one streaming texture and magnified with nearest-neighbour
// sampling onto the window or the off-screen surface.
struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    bool offscreen = false;
    SDL_Surface* surface = nullptr; // owned; off-screen renderers only, made on first use
    bool vsync = false;
    int outputWidth = 0, outputHeight = 0;

    FrameLayout layout;
    WindowFit fit;                   // where `frame` lands on the output
    std::vector<std::uint8_t> frame; // layout.width x layout.height RGBA8, rows from the top
    bool frameUnshown = false;       // drawn into since it was last handed to SDL
    SDL_Texture* frameTexture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    ShownFrame shown; // windows: what the window shows now

    ~Impl()
    {
        if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    // An off-screen output is only needed once a frame is shown or read: a
    // headless run that takes no screenshot never fills the surface. A new
    // surface is opaque black. False when there is no output to draw on.
    bool ensureOutput()
    {
        if (!offscreen || surface != nullptr) return sdl != nullptr;
        surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) return false;
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (sdl == nullptr) {
            SDL_FreeSurface(surface);
            surface = nullptr;
            return false;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
        return true;
    }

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

    bool uploadFrame()
    {
        if (frameTexture == nullptr || textureWidth != layout.width || textureHeight != layout.height) {
            if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
            frameTexture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, layout.width,
                                             layout.height);
            if (frameTexture == nullptr) return false;
            SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
            textureWidth = layout.width;
            textureHeight = layout.height;
        }
        return SDL_UpdateTexture(frameTexture, nullptr, frame.data(), layout.width * 4) == 0;
    }

    // True when the fit puts the frame where its layout says, whole pixels
    // and no bars: the case the direct magnification below handles.
    bool fitIsLayout() const
    {
        return fit.scale == float(layout.magnification) && fit.offsetX == 0 && fit.offsetY == 0;
    }

    // Off-screen: the frame magnified straight into the output surface, each
    // canvas pixel k times along its row and each row k times, which is what
    // nearest-neighbour scaling by the whole number k gives, without a pass
    // through SDL's general scaler.
    void magnifyIntoSurface()
    {
        const int k = layout.magnification;
        const int left = layout.originX;
        const int top = outputHeight - (layout.originY + layout.height * k);
        const int firstRow = std::max(0, top), endRow = std::min(outputHeight, top + layout.height * k);
        const int firstColumn = std::max(0, left), endColumn = std::min(outputWidth, left + layout.width * k);
        if (firstRow >= endRow || firstColumn >= endColumn || SDL_LockSurface(surface) != 0) return;
        auto* out = static_cast<std::uint8_t*>(surface->pixels);
        const auto pitch = std::size_t(surface->pitch);
        const std::size_t rowBytes = std::size_t(endColumn - firstColumn) * 4;
        for (int y = firstRow; y < endRow; ++y) {
            std::uint8_t* dst = out + std::size_t(y) * pitch + std::size_t(firstColumn) * 4;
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
        SDL_UnlockSurface(surface);
    }

    // Copies the frame onto the output; the window's is shown with `present`,
    // unless the window shows this very frame already.
    void showFrame(bool present)
    {
        frameUnshown = false;
        if (!ensureOutput()) return;
        if (present && shown.isRepeat(frame, layout, outputWidth, outputHeight)) return;
        if (offscreen && layout.width > 0 && layout.height > 0 && fitIsLayout()) {
            magnifyIntoSurface();
            return;
        }
        if (layout.width <= 0 || layout.height <= 0 || !uploadFrame()) return;
        // The canvas is y-up from the output's bottom-left; SDL counts from the top.
        const float pixelsPerCanvas = fit.scale;
        const float left = float(fit.offsetX) + float(layout.originX) * pixelsPerCanvas / float(layout.magnification);
        const float bottom = float(fit.offsetY) + float(layout.originY) * pixelsPerCanvas / float(layout.magnification);
        const float height = float(layout.height) * pixelsPerCanvas;
        const SDL_FRect target{left, float(outputHeight) - (bottom + height), float(layout.width) * pixelsPerCanvas,
                               height};
        const Rect visible = fit.shownRect();
        const SDL_Rect clip{int(visible.minX()), outputHeight - int(visible.maxY()), int(visible.size.width),
                            int(visible.size.height)};
        SDL_RenderSetClipRect(sdl, nullptr);
        if (!offscreen) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
        }
        // The clip keeps the bars black where a fractional edge would spill.
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_RenderCopyF(sdl, frameTexture, nullptr, &target);
        SDL_RenderSetClipRect(sdl, nullptr);
        if (present) {
            SDL_RenderPresent(sdl);
            shown.remember(frame, layout, outputWidth, outputHeight);
        } else {
            SDL_RenderFlush(sdl);
        }
    }
};

namespace {

void useNearestSampling() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest"); }

} // namespace

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createForWindow(void* sdlWindow)
{
    if (sdlWindow == nullptr) return nullptr;
    useNearestSampling();
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl == nullptr) sdl = SDL_CreateRenderer(window, -1, 0);
    if (sdl == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->sdl = sdl;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0) impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(impl)));
    renderer->refreshOutputSize();
    return renderer;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    useNearestSampling();
    auto impl = std::make_unique<Impl>();
    impl->offscreen = true;
    impl->outputWidth = width;
    impl->outputHeight = height;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Size Renderer::getOutputSize() const { return {float(impl_->outputWidth), float(impl_->outputHeight)}; }

void Renderer::refreshOutputSize()
{
    if (impl_->offscreen) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->sdl, &w, &h) == 0) {
        impl_->outputWidth = w;
        impl_->outputHeight = h;
    }
}

bool Renderer::presentsWithVsync() const { return impl_->vsync; }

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
    impl_->showFrame(!impl_->offscreen);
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
    if (impl_->frameTexture != nullptr) SDL_DestroyTexture(impl_->frameTexture);
    impl_->frameTexture = nullptr;
    impl_->textureWidth = impl_->textureHeight = 0;
    impl_->shown.forget();
}

void Renderer::forgetShownFrame() { impl_->shown.forget(); }

std::vector<std::uint8_t> Renderer::readPixels() const
{
    if (impl_->frameUnshown) impl_->showFrame(false);
    if (!impl_->ensureOutput()) return {};
    const int w = impl_->outputWidth, h = impl_->outputHeight;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    if (pixels.empty()) return {};
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return {};
    return pixels;
}

bool Renderer::savePNG(const std::string& path) const
{
    const std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty()) return false;
    return PngEncoder::writeFile(path, impl_->outputWidth, impl_->outputHeight, pixels);
}

} // namespace eng
