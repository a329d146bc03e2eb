#include "objects/CoverageRaster.h"

#include "core/Node.h"
#include "render/Sprite.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// x / 255 rounded to nearest, as the software canvas blends.
constexpr std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The byte of an RGBA pixel that holds the channel.
constexpr int kByteOf[2] = {0, 2};

// A pixel coordinate held to a range no target reaches beyond.
std::int64_t pixelIndex(float v)
{
    constexpr float kLimit = 1e9f;
    if (!(v > -kLimit)) return -std::int64_t(kLimit);
    if (v > kLimit) return std::int64_t(kLimit);
    return std::int64_t(v);
}

int clampTo(std::int64_t v, int lo, int hi) { return int(std::clamp<std::int64_t>(v, lo, hi)); }

} // namespace

bool CoverageRaster::collect(const eng::Node& node, const eng::AffineTransform& parentToTarget,
                             std::uint8_t parentOpacity)
{
    if (!node.isVisible()) return true;
    const eng::AffineTransform toTarget = parentToTarget.concat(node.nodeToParentTransform());
    // The node draws with its opacity scaled by what its parent passed down;
    // it passes that on only when it cascades.
    const auto shown = std::uint8_t(unsigned(node.getOpacity()) * parentOpacity / 255u);
    const std::uint8_t passed = node.isCascadeOpacityEnabled() ? shown : std::uint8_t(255);
    const auto& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        if (!collect(*children[i], toTarget, passed)) return false;
    }
    if (const eng::Sprite* sprite = node.asSprite()) {
        if (const eng::Texture* texture = sprite->getTexture(); texture != nullptr && shown != 0) {
            pending_.push_back({texture, texture->id(), sprite->getTextureRect(), toTarget, shown, sprite->getColor(),
                                sprite->isFlipX(), sprite->isFlipY()});
        }
    } else if (typeid(node) != typeid(eng::Node)) {
        return false;
    }
    for (; i < children.size(); ++i) {
        if (!collect(*children[i], toTarget, passed)) return false;
    }
    return true;
}

bool CoverageRaster::update(const eng::Node& root, int targetWidth, int targetHeight)
{
    const bool sameTarget = targetWidth == targetWidth_ && targetHeight == targetHeight_;
    const eng::Sprite* sprite = root.asSprite();
    if (sameTarget && sprite != nullptr && root.getChildren().empty() && keys_.size() == 1 && root.isVisible()) {
        // One sprite alone, the usual object: compare its quad in place.
        const eng::Texture* texture = sprite->getTexture();
        const QuadKey& kept = keys_[0];
        if (texture == kept.texture && texture->id() == kept.textureId && root.getOpacity() == kept.opacity &&
            sprite->getTextureRect() == kept.source && sprite->getColor() == kept.tint &&
            sprite->isFlipX() == kept.flipX && sprite->isFlipY() == kept.flipY &&
            eng::AffineTransform{}.concat(root.nodeToParentTransform()) == kept.toTarget) {
            return true;
        }
    }
    pending_.clear();
    if (!collect(root, {}, 255)) return false;
    if (sameTarget && pending_ == keys_) return true;
    std::swap(keys_, pending_);
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    rebuild();
    return true;
}

void CoverageRaster::rebuild()
{
    quads_.clear();
    bool any = false;
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (const QuadKey& key : keys_) {
        const eng::QuadSampler sampler(key.source, key.source.size, key.toTarget, key.flipX, key.flipY);
        // A quad that covers nothing is not drawn at all.
        if (!sampler.coversAnything()) continue;
        quads_.push_back({key, sampler});
        // Pixels whose centres may lie on the quad, one more each way for
        // rounding (the sampler decides each pixel).
        const eng::Rect box = key.toTarget.applyToRect({{0, 0}, key.source.size});
        const std::int64_t bx0 = pixelIndex(std::floor(box.minX() - 0.5f)) - 1;
        const std::int64_t by0 = pixelIndex(std::floor(box.minY() - 0.5f)) - 1;
        const std::int64_t bx1 = pixelIndex(std::ceil(box.maxX() - 0.5f)) + 1;
        const std::int64_t by1 = pixelIndex(std::ceil(box.maxY() - 0.5f)) + 1;
        x0 = any ? std::min(x0, bx0) : bx0;
        y0 = any ? std::min(y0, by0) : by0;
        x1 = any ? std::max(x1, bx1) : bx1;
        y1 = any ? std::max(y1, by1) : by1;
        any = true;
    }
    box_ = {};
    prepared_[0] = prepared_[1] = {};
    if (any && targetWidth_ > 0 && targetHeight_ > 0) {
        box_ = {clampTo(x0, 0, targetWidth_), clampTo(y0, 0, targetHeight_), clampTo(x1, -1, targetWidth_ - 1),
                clampTo(y1, -1, targetHeight_ - 1)};
    }
    if (box_.empty()) {
        box_ = {};
        wordsPerRow_ = 0;
        return;
    }
    // One spare word per row, so that 64 bits from any column of the box
    // can be read from two neighbouring words.
    wordsPerRow_ = std::size_t(box_.x1 - box_.x0 + 1 + 63) / 64 + 1;
    const auto rows = std::size_t(box_.y1 - box_.y0 + 1);
    for (int c = 0; c < 2; ++c) {
        bits_[c].assign(rows * wordsPerRow_, 0);
        built_[c].assign(rows, Span{});
    }
}

void CoverageRaster::prepareRows(Channel channel, int firstRow, int lastRow, int first, int last)
{
    // The same pair tested again while neither has changed asks for the
    // block it asked for last time: no row needs looking at.
    PixelBox& prepared = prepared_[channel];
    if (firstRow >= prepared.y0 && lastRow <= prepared.y1 && first >= prepared.x0 && last <= prepared.x1) return;
    prepared = {first, firstRow, last, lastRow};
    for (auto index = std::size_t(firstRow - box_.y0); index <= std::size_t(lastRow - box_.y0); ++index) {
        const Span& done = built_[channel][index];
        if (first < done.first || last > done.last) buildRow(channel, index, first, last);
    }
}

// Works out what the row lacks of first..last; the span built stays one
// run of columns, so a gap between it and the new columns is filled too.
void CoverageRaster::buildRow(Channel channel, std::size_t row, int first, int last)
{
    std::uint64_t* words = bits_[channel].data() + row * wordsPerRow_;
    const int y = box_.y0 + int(row);
    Span& done = built_[channel][row];
    if (done.first > done.last) {
        buildColumns(channel, y, words, first, last);
        done = {first, last};
        return;
    }
    if (first < done.first) buildColumns(channel, y, words, first, done.first - 1);
    if (last > done.last) buildColumns(channel, y, words, done.last + 1, last);
    done = {std::min(first, done.first), std::max(last, done.last)};
}

void CoverageRaster::buildColumns(Channel channel, int y, std::uint64_t* words, int first, int last) const
{
    const bool plain = quads_.size() == 1 && quads_[0].key.opacity == 255 && quads_[0].key.tint == eng::Color3B{};
    if (plain) {
        buildPlainColumns(channel, y, words, first, last);
    } else {
        buildBlendedColumns(channel, y, words, first, last);
    }
}

// One untinted quad at full opacity: a pixel shows where its texel leaves a
// non-zero channel over black. Blending the texel over black at full opacity
// gives div255(colour * alpha), which is 0 exactly when colour * alpha < 128.
void CoverageRaster::buildPlainColumns(Channel channel, int y, std::uint64_t* words, int from, int to) const
{
    const Quad& q = quads_[0];
    const eng::PixelRange columns = q.sampler.columns(y, targetWidth_);
    const int first = std::max(columns.first, from), last = std::min(columns.last, to);
    const eng::Texture& texture = *q.key.texture;
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    const std::uint8_t* pixels = texture.getPixels().data();
    const std::size_t pixelBytes = texture.getPixels().size();
    const int byte = kByteOf[channel];
    const auto shows = [&](int x, int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= texW || ty >= texH) return;
        const std::size_t at = (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
        if (at + 3 >= pixelBytes) return;
        if (std::uint32_t(pixels[at + byte]) * pixels[at + 3] < 128) return;
        const auto bit = unsigned(x - box_.x0);
        words[bit >> 6] |= std::uint64_t(1) << (bit & 63);
    };
    if (q.sampler.isAxisAligned()) {
        // Not turned: one texel row along the whole target row.
        int ty = 0;
        if (!q.sampler.texelRowOf(y, ty)) return;
        for (int x = first; x <= last; ++x) {
            int tx = 0;
            if (q.sampler.texelColumnOf(x, tx)) shows(x, tx, ty);
        }
        return;
    }
    const float cy = float(y) + 0.5f;
    const float cRow = q.sampler.inverse().c * cy, dRow = q.sampler.inverse().d * cy;
    for (int x = first; x <= last; ++x) {
        int tx = 0, ty = 0;
        if (q.sampler.texelInRow(x, cRow, dRow, tx, ty)) shows(x, tx, ty);
    }
}

// Any number of quads, with opacity and tint: the channel's value after
// blending them in drawing order over 0, as the software canvas does.
void CoverageRaster::buildBlendedColumns(Channel channel, int y, std::uint64_t* words, int first, int last) const
{
    const int byte = kByteOf[channel];
    for (int x = first; x <= last; ++x) {
        std::uint32_t value = 0;
        for (const Quad& q : quads_) {
            int tx = 0, ty = 0;
            if (!q.sampler.texelAt(x, y, tx, ty)) continue;
            const eng::Texture& texture = *q.key.texture;
            if (tx < 0 || ty < 0 || tx >= texture.getPixelsWide() || ty >= texture.getPixelsHigh()) continue;
            const std::uint8_t* src = texture.getPixels().data() +
                                      (std::size_t(ty) * std::size_t(texture.getPixelsWide()) + std::size_t(tx)) * 4;
            const std::uint32_t a = div255(std::uint32_t(src[3]) * q.key.opacity);
            if (a == 0) continue;
            const bool plain = q.key.tint == eng::Color3B{} && q.key.opacity == 255;
            const std::uint8_t tint = channel == kRed ? q.key.tint.r : q.key.tint.b;
            const std::uint32_t colour = plain ? src[byte] : div255(std::uint32_t(src[byte]) * tint);
            value = div255(colour * a + value * (255 - a));
        }
        if (value != 0) {
            const auto bit = unsigned(x - box_.x0);
            words[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
    }
}
