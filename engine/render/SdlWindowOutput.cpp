/*
 * Shows finished CPU frames in a window through an SDL renderer. create makes that renderer, show
 * copies the frame into a texture and draws it scaled between black bars, and readPixels reads
 * back what was drawn. The texture is kept from frame to frame and made again when the frame's
 * size changes or after dropUploads.
 */
#include "render/SdlWindowOutput.h"

#include "render/Renderer.h"

#include <SDL.h>

namespace eng {

struct SdlWindowOutput::Impl {
    SDL_Renderer* sdl = nullptr;
    bool vsync = false;
    SDL_Texture* frameTexture = nullptr;
    int textureWidth = 0, textureHeight = 0;

    // The texture belongs to the renderer, and destroying the renderer frees its textures too, so
    // the texture has to go first.
    ~Impl()
    {
        if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
    }

    bool upload(const std::vector<std::uint8_t>& frame, const FrameLayout& layout)
    {
        // A streaming texture cannot change size, so another size needs a new one. If creation
        // fails the pointer is left null, and the next call tries again whatever sizes are stored.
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
        // The last argument is the length of a row in bytes: 4 per RGBA pixel, with no padding
        // between rows.
        return SDL_UpdateTexture(frameTexture, nullptr, frame.data(), layout.width * 4) == 0;
    }
};

SdlWindowOutput::SdlWindowOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindowOutput::~SdlWindowOutput() = default;

std::unique_ptr<SdlWindowOutput> SdlWindowOutput::create(void* sdlWindow)
{
    if (sdlWindow == nullptr) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer that waits for the refresh, any renderer SDL can offer will
    // do.
    if (sdl == nullptr) sdl = SDL_CreateRenderer(window, -1, 0);
    if (sdl == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->sdl = sdl;
    SDL_RendererInfo info{};
    // The flag is read back from the renderer actually made, since the second attempt does not ask
    // for vsync. If the query fails, vsync stays false.
    if (SDL_GetRendererInfo(sdl, &info) == 0) impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<SdlWindowOutput>(new SdlWindowOutput(std::move(impl)));
}

// The desktop's window renderer; the headless build has no windows.
std::unique_ptr<Renderer> Renderer::createForWindow(void* sdlWindow)
{
    return createForOutput(SdlWindowOutput::create(sdlWindow));
}

bool SdlWindowOutput::drawableSize(int& width, int& height) const
{
    return SDL_GetRendererOutputSize(impl_->sdl, &width, &height) == 0;
}

bool SdlWindowOutput::presentsWithVsync() const { return impl_->vsync; }

void SdlWindowOutput::show(const std::vector<std::uint8_t>& frame, const FrameLayout& layout, const WindowFit& fit,
                           int /*outputWidth*/, int outputHeight, bool present)
{
    // A failed upload returns before anything is cleared, so the previous picture is not replaced
    // by a black one.
    if (!impl_->upload(frame, layout)) return;
    SDL_Renderer* sdl = impl_->sdl;
    // The canvas is y-up from the output's bottom-left; SDL counts from the top.
    const float pixelsPerCanvas = fit.scale;
    // The origin counts magnified pixels, so it is divided by the magnification before scaling:
    // offset 100, origin -1, magnification 2 and scale 3 give 100 - 1.5 = 98.5.
    const float left = float(fit.offsetX) + float(layout.originX) * pixelsPerCanvas / float(layout.magnification);
    const float bottom = float(fit.offsetY) + float(layout.originY) * pixelsPerCanvas / float(layout.magnification);
    const float height = float(layout.height) * pixelsPerCanvas;
    // The top edge is measured down from the output's top: with an output 600 high, a bottom of 20
    // and a height of 500 it is 80.
    const SDL_FRect target{left, float(outputHeight) - (bottom + height), float(layout.width) * pixelsPerCanvas,
                           height};
    const Rect visible = fit.shownRect();
    const SDL_Rect clip{int(visible.minX()), outputHeight - int(visible.maxY()), int(visible.size.width),
                        int(visible.size.height)};
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    // The clip keeps the bars black where a fractional edge would spill.
    SDL_RenderSetClipRect(sdl, &clip);
    SDL_RenderCopyF(sdl, impl_->frameTexture, nullptr, &target);
    SDL_RenderSetClipRect(sdl, nullptr);
    // Without a present the queued drawing is still carried out, but the window does not show it
    // yet.
    if (present)
        SDL_RenderPresent(sdl);
    else
        SDL_RenderFlush(sdl);
}

// Only the texture goes; the renderer stays, and the null pointer makes the next upload create a
// fresh texture.
void SdlWindowOutput::dropUploads()
{
    if (impl_->frameTexture != nullptr) SDL_DestroyTexture(impl_->frameTexture);
    impl_->frameTexture = nullptr;
    impl_->textureWidth = impl_->textureHeight = 0;
}

std::vector<std::uint8_t> SdlWindowOutput::readPixels(int outputWidth, int outputHeight) const
{
    std::vector<std::uint8_t> pixels(std::size_t(outputWidth) * std::size_t(outputHeight) * 4);
    if (pixels.empty()) return {};
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), outputWidth * 4) != 0)
        return {};
    return pixels;
}

} // namespace eng
