/*
 * Turns a scene into pixels on the CPU and uses SDL only to enlarge and deliver the result.
 * renderScene picks a layout, clears the frame, lets the nodes draw through a SoftwareCanvas, and
 * then showFrame uploads and copies it to the output. Quads drawn directly through drawQuad wait
 * in the same frame, marked by frameUnshown, until a read-back hands them to SDL. Window and
 * off-screen renderers share this path; a non-null surface marks the off-screen kind.
 */
#include "render/Renderer.h"

#include "render/FrameLayout.h"
#include "render/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {

// Frames are drawn on the CPU into `frame` (see FrameLayout), then handed to
// SDL's renderer as one streaming texture and magnified with nearest-neighbour
// sampling onto the window or the off-screen surface.
struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr; // owned; off-screen renderers only
    bool vsync = false;
    int outputWidth = 0, outputHeight = 0;

    FrameLayout layout;
    std::vector<std::uint8_t> frame; // layout.width x layout.height RGBA8, rows from the top
    bool frameUnshown = false;       // drawn into since it was last handed to SDL
    SDL_Texture* frameTexture = nullptr;
    // Size frameTexture was created with; a mismatch with the layout makes uploadFrame replace it.
    int textureWidth = 0, textureHeight = 0;

    ~Impl()
    {
        // Order matters: destroying the SDL renderer also frees its textures, so the texture goes
        // first, and the software renderer draws into the surface, so the surface goes last.
        if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    void prepareFrame(const FrameLayout& next)
    {
        layout = next;
        frame.assign(std::size_t(layout.width) * std::size_t(layout.height) * 4, 0);
        // The zeros from assign are transparent; this makes the background opaque black.
        SoftwareCanvas(frame.data(), layout.width, layout.height).clear({0, 0, 0, 255});
    }

    bool uploadFrame()
    {
        if (frameTexture == nullptr || textureWidth != layout.width || textureHeight != layout.height) {
            if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
            frameTexture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, layout.width,
                                             layout.height);
            if (frameTexture == nullptr) return false;
            // The frame is already blended, so its bytes must replace the output and not be mixed
            // with it again.
            SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
            textureWidth = layout.width;
            textureHeight = layout.height;
        }
        return SDL_UpdateTexture(frameTexture, nullptr, frame.data(), layout.width * 4) == 0;
    }

    // Copies the frame onto the output; the window's is shown with `present`.
    void showFrame(bool present)
    {
        frameUnshown = false;
        if (layout.width <= 0 || layout.height <= 0 || !uploadFrame()) return;
        const int k = layout.magnification;
        // The canvas is y-up from the output's bottom-left; SDL counts from the top.
        const SDL_Rect target{layout.originX, outputHeight - (layout.originY + layout.height * k), layout.width * k,
                              layout.height * k};
        // A window's back buffer is not preserved after a present, so the margins around the frame
        // need painting each time.
        if (surface == nullptr) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
        }
        SDL_RenderCopy(sdl, frameTexture, nullptr, &target);
        // SDL may queue draw commands. Without a present, the flush is what makes them reach the
        // target.
        if (present)
            SDL_RenderPresent(sdl);
        else
            SDL_RenderFlush(sdl);
    }
};

namespace {

void useNearestSampling() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest"); }

} // namespace

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createForWindow(void* sdlWindow)
{
    if (sdlWindow == nullptr) return nullptr;
    useNearestSampling();
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated vsync renderer, zero flags let SDL choose any it has.
    if (sdl == nullptr) sdl = SDL_CreateRenderer(window, -1, 0);
    if (sdl == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->sdl = sdl;
    SDL_RendererInfo info{};
    // Asks what was really obtained, since the fallback may come without vsync.
    if (SDL_GetRendererInfo(sdl, &info) == 0) impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(impl)));
    renderer->refreshOutputSize();
    return renderer;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    useNearestSampling();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        // The software renderer does not own the surface, so it is freed by hand here and by
        // Impl's destructor later.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // A new surface is all zero, which is transparent; filling it makes a read-back before the
    // first frame return opaque black.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    auto impl = std::make_unique<Impl>();
    impl->sdl = sdl;
    impl->surface = surface;
    impl->outputWidth = width;
    impl->outputHeight = height;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Size Renderer::getOutputSize() const { return {float(impl_->outputWidth), float(impl_->outputHeight)}; }

void Renderer::refreshOutputSize()
{
    int w = 0, h = 0;
    // On failure the previous size stays in use.
    if (SDL_GetRendererOutputSize(impl_->sdl, &w, &h) == 0) {
        impl_->outputWidth = w;
        impl_->outputHeight = h;
    }
}

bool Renderer::presentsWithVsync() const { return impl_->vsync; }

void Renderer::renderScene(Node* scene)
{
    // The scene's own transform only guides the choice of layout here. The visit below starts from
    // outputToCanvas as the parent transform. A null scene still yields a black frame.
    const AffineTransform root = scene != nullptr ? scene->nodeToParentTransform() : AffineTransform{};
    impl_->prepareFrame(FrameLayout::choose(root, impl_->outputWidth, impl_->outputHeight));
    if (scene != nullptr) {
        SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
        scene->visit(canvas, impl_->layout.outputToCanvas(), 255);
    }
    impl_->showFrame(impl_->surface == nullptr);
}

void Renderer::drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                        std::uint8_t opacity, Color3B tint, bool flipX, bool flipY)
{
    // Before the first renderScene there is no frame to draw into, so one is made for an identity
    // transform.
    if (impl_->frame.empty()) impl_->prepareFrame(FrameLayout::choose({}, impl_->outputWidth, impl_->outputHeight));
    SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
    // toWorld leads to output pixels; outputToCanvas takes them on to the possibly smaller canvas.
    canvas.drawQuad(texture, source, quad, impl_->layout.outputToCanvas().concat(toWorld), opacity, tint, flipX, flipY);
    // Makes readPixels upload the frame first. The next renderScene clears the frame, so these
    // quads last only until then.
    impl_->frameUnshown = true;
}

void Renderer::dropTextureCache()
{
    if (impl_->frameTexture != nullptr) SDL_DestroyTexture(impl_->frameTexture);
    // The null pointer makes uploadFrame create a new texture. No picture is lost, as the pixels
    // live in frame.
    impl_->frameTexture = nullptr;
    impl_->textureWidth = impl_->textureHeight = 0;
}

std::vector<std::uint8_t> Renderer::readPixels() const
{
    // Allowed in a const method because constness does not pass through the impl_ pointer.
    if (impl_->frameUnshown) impl_->showFrame(false);
    const int w = impl_->outputWidth, h = impl_->outputHeight;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    if (pixels.empty()) return {};
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return {};
    return pixels;
}

bool Renderer::savePNG(const std::string& path) const
{
    std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty()) return false;
    // The surface borrows the vector's memory, so pixels must outlive image; SDL_FreeSurface
    // leaves that memory alone.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), impl_->outputWidth, impl_->outputHeight, 32,
                                                            impl_->outputWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (image == nullptr) return false;
    const bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    SDL_FreeSurface(image);
    return saved;
}

} // namespace eng
