#include "render/RenderTarget.h"

#include "render/SoftwareCanvas.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

constexpr int kMaxSide = 16384;
// A read-back larger than this is refused (an empty result) rather than
// allocating gigabytes for a nonsense rectangle.
constexpr std::int64_t kMaxReadPixels = std::int64_t(kMaxSide) * kMaxSide;

} // namespace

RefPtr<RenderTarget> RenderTarget::create(int widthPixels, int heightPixels)
{
    return createWithInit<RenderTarget>(widthPixels, heightPixels);
}

bool RenderTarget::init(int widthPixels, int heightPixels)
{
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > kMaxSide || heightPixels > kMaxSide) return false;
    if (!Node::init()) return false;
    width_ = widthPixels;
    height_ = heightPixels;
    setContentSize({float(width_), float(height_)});
    return true;
}

// The pixels are made on first use: a level's detection grid is as big as two
// screens and may never be drawn into, and zero-filling it up front is a
// noticeable part of starting a level. Until then every pixel reads as zero.
std::uint8_t* RenderTarget::pixels()
{
    if (pixels_.empty()) pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    return pixels_.data();
}

void RenderTarget::beginWithClear(Color4B clear) { SoftwareCanvas(pixels(), width_, height_).clear(clear); }

void RenderTarget::setColorMask(bool r, bool g, bool b, bool a)
{
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
}

void RenderTarget::drawNode(const Node* node)
{
    if (node == nullptr) return;
    SoftwareCanvas canvas(pixels(), width_, height_);
    canvas.setColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
    // visit() is not const only because subclasses may keep caches; drawing
    // into a target changes nothing in the tree.
    const_cast<Node*>(node)->visit(canvas, AffineTransform{}, 255);
}

void RenderTarget::readPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& out) const
{
    out.clear();
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxReadPixels) return;
    out.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    // Only the part of the rectangle inside the target is copied.
    const int x0 = std::max(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + w, width_);
    if (right <= x0 || pixels_.empty()) return;
    const int x1 = int(right);
    for (int row = 0; row < h; ++row) {
        const std::int64_t ty = std::int64_t(y) + row;
        if (ty < 0 || ty >= height_) continue;
        const std::uint8_t* src =
            pixels_.data() + (std::size_t(height_ - 1 - ty) * std::size_t(width_) + std::size_t(x0)) * 4;
        std::uint8_t* dst = out.data() + (std::size_t(row) * std::size_t(w) + std::size_t(x0 - x)) * 4;
        std::memcpy(dst, src, std::size_t(x1 - x0) * 4);
    }
}

void RenderTarget::end() {}

void RenderTarget::visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    (void)ctx;
    (void)parentToWorld;
    (void)parentOpacity;
}

} // namespace eng
