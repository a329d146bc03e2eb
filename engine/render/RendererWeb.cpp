// The browser's Renderer: frames are drawn on the CPU exactly as on the
// desktop (render/FrameLayout.h, render/SoftwareCanvas.h); a window frame is
// put on the page's canvas, magnified there with nearest-neighbour sampling
// and centred (render/FrameCentring.h); an off-screen frame is magnified on
// the CPU into an output-sized buffer, as the desktop's software surface does.
#include "render/Renderer.h"

#include "render/FrameCentring.h"
#include "render/FrameLayout.h"
#include "render/SoftwareCanvas.h"

#include <emscripten.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// The page's canvas: its size in device pixels, and a frame of w x h put at
// (x, yTop) magnified k times over a black background, showing only the
// rectangle (clipX, clipTop, clipW, clipH). Module.engOffset tells the page
// how far the frame was moved, so pointers are mapped back.
EM_JS(int, eng_canvas_width, (), { return Module.canvas ? Module.canvas.width : 0; });
EM_JS(int, eng_canvas_height, (), { return Module.canvas ? Module.canvas.height : 0; });
EM_JS(void, eng_canvas_present,
      (const std::uint8_t* pixels, int w, int h, int x, int yTop, int k, int clipX, int clipTop, int clipW, int clipH,
       int offsetX, int offsetY),
      {
          const canvas = Module.canvas;
          if (!canvas) return;
          let frame = Module.engFrame;
          if (!frame || frame.canvas.width != w || frame.canvas.height != h) {
              const c = document.createElement("canvas");
              c.width = w;
              c.height = h;
              const context = c.getContext("2d");
              frame = Module.engFrame = {canvas : c, context : context, image : context.createImageData(w, h)};
          }
          frame.image.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
          frame.context.putImageData(frame.image, 0, 0);
          const context = canvas.getContext("2d", {alpha : false});
          context.imageSmoothingEnabled = false;
          context.fillStyle = "#000";
          context.fillRect(0, 0, canvas.width, canvas.height);
          context.save();
          context.beginPath();
          context.rect(clipX, clipTop, clipW, clipH);
          context.clip();
          context.drawImage(frame.canvas, 0, 0, w, h, x, yTop, w * k, h * k);
          context.restore();
          Module.engOffset = [ offsetX, offsetY ];
      });

namespace eng {

struct Renderer::Impl {
    bool window = false;
    int outputWidth = 0, outputHeight = 0;
    FrameLayout layout;
    FrameCentring centring;
    std::vector<std::uint8_t> frame; // layout.width x layout.height RGBA8, rows from the top

    void prepareFrame(const FrameLayout& next)
    {
        layout = next;
        frame.assign(std::size_t(layout.width) * std::size_t(layout.height) * 4, 0);
        SoftwareCanvas(frame.data(), layout.width, layout.height).clear({0, 0, 0, 255});
    }

    // The canvas is y-up from the output's bottom-left; the page counts from the top.
    [[nodiscard]] int topOfFrame() const
    {
        return outputHeight - (layout.originY + layout.height * layout.magnification);
    }

    void present() const
    {
        if (layout.width <= 0 || layout.height <= 0) return;
        const FrameCentring& c = centring;
        eng_canvas_present(frame.data(), layout.width, layout.height, layout.originX + c.offsetX,
                           topOfFrame() - c.offsetY, layout.magnification, c.left + c.offsetX,
                           outputHeight - (c.top + c.offsetY), c.right - c.left, c.top - c.bottom, c.offsetX,
                           c.offsetY);
    }

    // Output-sized, opaque black where the frame does not reach.
    [[nodiscard]] std::vector<std::uint8_t> magnified() const
    {
        const int w = outputWidth, h = outputHeight, k = layout.magnification;
        std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4, 0);
        for (std::size_t i = 3; i < out.size(); i += 4)
            out[i] = 255;
        if (layout.width <= 0 || layout.height <= 0) return out;
        const int top = topOfFrame();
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
    impl_->outputWidth = eng_canvas_width();
    impl_->outputHeight = eng_canvas_height();
}

// Frames are shown from requestAnimationFrame, which follows the display.
bool Renderer::presentsWithVsync() const { return impl_->window; }

void Renderer::renderScene(Node* scene)
{
    const AffineTransform root = scene != nullptr ? scene->nodeToParentTransform() : AffineTransform{};
    impl_->prepareFrame(FrameLayout::choose(root, impl_->outputWidth, impl_->outputHeight));
    if (scene != nullptr) {
        SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
        scene->visit(canvas, impl_->layout.outputToCanvas(), 255);
    }
    if (!impl_->window) return;
    impl_->centring = FrameCentring::choose(root, scene != nullptr ? scene->getContentSize() : Size{},
                                            impl_->outputWidth, impl_->outputHeight);
    impl_->present();
}

void Renderer::drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                        std::uint8_t opacity, Color3B tint, bool flipX, bool flipY)
{
    if (impl_->frame.empty()) impl_->prepareFrame(FrameLayout::choose({}, impl_->outputWidth, impl_->outputHeight));
    SoftwareCanvas canvas(impl_->frame.data(), impl_->layout.width, impl_->layout.height);
    canvas.drawQuad(texture, source, quad, impl_->layout.outputToCanvas().concat(toWorld), opacity, tint, flipX, flipY);
}

// The frame is put on the canvas afresh every time: nothing uploaded can be lost.
void Renderer::dropTextureCache() {}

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
