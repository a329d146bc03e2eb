#include "level/CollisionDetection.h"

#include "core/Director.h"
#include "level/GameCharacter.h"
#include "render/QuadSampler.h"
#include "render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// x / 255 rounded to nearest, as the software canvas blends.
constexpr std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

constexpr std::uint8_t kRedShows = 1;
constexpr std::uint8_t kBlueShows = 2;
constexpr int kRed = 0;
constexpr int kBlue = 2;

unsigned toPixels(float points, float scale)
{
    const float v = points * scale;
    // NaN and negative values give 0; truncation towards zero otherwise.
    if (!(v > 0)) return 0;
    if (v >= 4294967295.0f) return 4294967295u;
    return unsigned(v);
}

// A pixel coordinate held to a range no target reaches beyond.
std::int64_t pixelIndex(float v)
{
    constexpr float kLimit = 1e9f;
    if (!(v > -kLimit)) return -std::int64_t(kLimit);
    if (v > kLimit) return std::int64_t(kLimit);
    return std::int64_t(v);
}

// For each texel of a texture: does it leave a non-zero red (blue) value
// when drawn alone, at full opacity and untinted, over transparent black?
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> flags; // rows from the top, like the texture
};

CoverageMask buildMask(const eng::Texture& texture)
{
    CoverageMask mask;
    mask.width = texture.getPixelsWide();
    mask.height = texture.getPixelsHigh();
    const std::vector<std::uint8_t>& pixels = texture.getPixels();
    const std::size_t count = std::size_t(mask.width) * std::size_t(mask.height);
    mask.flags.assign(count, 0);
    for (std::size_t i = 0; i < count && i * 4 + 3 < pixels.size(); ++i) {
        const std::uint32_t a = div255(std::uint32_t(pixels[i * 4 + 3]) * 255);
        std::uint8_t f = 0;
        if (div255(std::uint32_t(pixels[i * 4 + kRed]) * a) != 0) f |= kRedShows;
        if (div255(std::uint32_t(pixels[i * 4 + kBlue]) * a) != 0) f |= kBlueShows;
        mask.flags[i] = f;
    }
    return mask;
}

// One textured quad of a drawn tree, in target pixels.
struct Quad {
    const eng::Texture* texture;
    const CoverageMask* mask;
    eng::QuadSampler sampler;
    eng::Rect source;
    eng::AffineTransform toTarget;
    eng::Rect box; // the quad's axis-aligned box in target pixels
    std::uint8_t opacity;
    eng::Color3B tint;
    bool flipX, flipY;

    [[nodiscard]] bool plain() const { return opacity == 255 && tint == eng::Color3B{}; }
};

// The coverage rule of eng::QuadSampler for one quad drawn untinted at full
// opacity, with its arithmetic repeated inline (the same float operations in
// the same order) and the texel looked up in the coverage mask.
class MaskSampler {
  public:
    MaskSampler(const Quad& q, std::uint8_t flag)
        : inverse_(q.toTarget.inverted()), quadW_(q.source.size.width), quadH_(q.source.size.height),
          sourceX_(int(q.source.origin.x)), sourceY_(int(q.source.origin.y)), sourceW_(int(q.source.size.width)),
          sourceH_(int(q.source.size.height)), flipX_(q.flipX), flipY_(q.flipY), flags_(q.mask->flags.data()),
          maskW_(q.mask->width), maskH_(q.mask->height), flag_(flag)
    {
        scaleU_ = float(sourceW_) / quadW_;
        scaleV_ = float(sourceH_) / quadH_;
    }

    [[nodiscard]] bool shows(int x, int y) const
    {
        const eng::Vec2 p = inverse_.apply({float(x) + 0.5f, float(y) + 0.5f});
        if (!(p.x >= 0 && p.x < quadW_ && p.y >= 0 && p.y < quadH_)) return false;
        const int column = std::min(int(p.x * scaleU_), sourceW_ - 1);
        const int rowFromBottom = std::min(int(p.y * scaleV_), sourceH_ - 1);
        const int tx = sourceX_ + (flipX_ ? sourceW_ - 1 - column : column);
        const int ty = sourceY_ + (flipY_ ? rowFromBottom : sourceH_ - 1 - rowFromBottom);
        if (tx < 0 || ty < 0 || tx >= maskW_ || ty >= maskH_) return false;
        return (flags_[std::size_t(ty) * std::size_t(maskW_) + std::size_t(tx)] & flag_) != 0;
    }

  private:
    eng::AffineTransform inverse_;
    float quadW_, quadH_;
    float scaleU_ = 1, scaleV_ = 1;
    int sourceX_, sourceY_, sourceW_, sourceH_;
    bool flipX_, flipY_;
    const std::uint8_t* flags_;
    int maskW_, maskH_;
    std::uint8_t flag_;
};

} // namespace

struct CollisionDetection::Impl {
    std::unordered_map<std::uint64_t, CoverageMask> masks;
    std::vector<Quad> quadsA, quadsB;
    std::vector<std::uint8_t> readBack;

    const CoverageMask* maskFor(const eng::Texture& texture)
    {
        auto it = masks.find(texture.id());
        if (it == masks.end()) it = masks.emplace(texture.id(), buildMask(texture)).first;
        return &it->second;
    }

    // Lists the quads that drawing `node` into a target would draw, in
    // drawing order, the way Node::visit walks the tree. False when the tree
    // holds a node whose drawing is not a plain sprite quad.
    bool collect(const eng::Node* node, const eng::AffineTransform& parentToTarget, std::uint8_t parentOpacity,
                 std::vector<Quad>& out)
    {
        if (!node->isVisible()) return true;
        const eng::AffineTransform toTarget = parentToTarget.concat(node->nodeToParentTransform());
        // The node draws with its opacity scaled by what its parent passed
        // down; it passes that on only when it cascades.
        const auto shown = std::uint8_t(unsigned(node->getOpacity()) * parentOpacity / 255u);
        const std::uint8_t passed = node->isCascadeOpacityEnabled() ? shown : std::uint8_t(255);
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
            if (!collect(children[i].get(), toTarget, passed, out)) return false;
        }
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
            if (const eng::Texture* texture = sprite->getTexture()) {
                const eng::Rect rect = sprite->getTextureRect();
                const eng::QuadSampler sampler(rect, rect.size, toTarget, sprite->isFlipX(), sprite->isFlipY());
                // A quad that covers nothing is not drawn at all.
                if (sampler.coversAnything() && shown != 0) {
                    out.push_back({texture, maskFor(*texture), sampler, rect, toTarget,
                                   toTarget.applyToRect({{0, 0}, rect.size}), shown, sprite->getColor(),
                                   sprite->isFlipX(), sprite->isFlipY()});
                }
            }
        } else if (typeid(*node) != typeid(eng::Node)) {
            return false;
        }
        for (; i < children.size(); ++i) {
            if (!collect(children[i].get(), toTarget, passed, out)) return false;
        }
        return true;
    }

    // The value the channel holds at target pixel (x, y) after drawing the
    // quads in order over 0.
    static std::uint32_t channelAt(const std::vector<Quad>& quads, int channel, int x, int y)
    {
        std::uint32_t value = 0;
        for (const Quad& q : quads) {
            int tx = 0, ty = 0;
            if (q.opacity == 0 || !q.sampler.texelAt(x, y, tx, ty)) continue;
            if (tx < 0 || ty < 0 || tx >= q.texture->getPixelsWide() || ty >= q.texture->getPixelsHigh()) continue;
            const std::uint8_t* src = q.texture->getPixels().data() +
                                      (std::size_t(ty) * std::size_t(q.texture->getPixelsWide()) + std::size_t(tx)) * 4;
            const std::uint32_t a = div255(std::uint32_t(src[3]) * q.opacity);
            if (a == 0) continue;
            const bool plain = q.tint == eng::Color3B{} && q.opacity == 255;
            const std::uint8_t tint = channel == kRed ? q.tint.r : q.tint.b;
            const std::uint32_t colour = plain ? src[channel] : div255(std::uint32_t(src[channel]) * tint);
            value = div255(colour * a + value * (255 - a));
        }
        return value;
    }

    // Pixels whose centres may lie on any of the quads: the union of their
    // boxes, one pixel wider each way for rounding (texelAt decides).
    struct PixelBox {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    static PixelBox boxOf(const std::vector<Quad>& quads)
    {
        PixelBox all;
        bool any = false;
        for (const Quad& q : quads) {
            const PixelBox b{
                pixelIndex(std::floor(q.box.minX() - 0.5f)) - 1, pixelIndex(std::floor(q.box.minY() - 0.5f)) - 1,
                pixelIndex(std::ceil(q.box.maxX() - 0.5f)) + 1, pixelIndex(std::ceil(q.box.maxY() - 0.5f)) + 1};
            all = any ? PixelBox{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                                 std::max(all.y1, b.y1)}
                      : b;
            any = true;
        }
        return all;
    }

    // Calls visit(x, y) for the sampled pixels that both trees may cover, in
    // read order, until it returns true.
    template <class Visit> bool anySampled(const CollisionRect& r, int targetW, int targetH, Visit visit) const
    {
        if (r.width == 0 || r.height == 0 || quadsA.empty() || quadsB.empty()) return false;
        const std::int64_t x0 = r.x, y0 = r.y, w = r.width, h = r.height;
        const PixelBox a = boxOf(quadsA), b = boxOf(quadsB);
        const std::int64_t firstRow = std::max({y0, a.y0, b.y0, std::int64_t(0)});
        const std::int64_t lastRow = std::min({y0 + h - 1, a.y1, b.y1, std::int64_t(targetH) - 1});
        const std::int64_t firstColumn = std::max({x0, a.x0, b.x0, std::int64_t(0)});
        const std::int64_t lastColumn = std::min({x0 + w - 1, a.x1, b.x1, std::int64_t(targetW) - 1});
        if (firstColumn > lastColumn) return false;
        for (std::int64_t py = firstRow; py <= lastRow; ++py) {
            // Pixel number (py - y0) * w + (px - x0) must be a multiple of 4.
            const std::int64_t rowStart = (py - y0) * w;
            std::int64_t c = firstColumn - x0;
            c += (4 - (rowStart + c) % 4) % 4;
            for (std::int64_t px = x0 + c; px <= lastColumn; px += 4) {
                if (visit(int(px), int(py))) return true;
            }
        }
        return false;
    }

    bool sampledOverlap(const CollisionRect& r, int targetW, int targetH) const
    {
        if (quadsA.size() == 1 && quadsB.size() == 1 && quadsA[0].plain() && quadsB[0].plain()) {
            const MaskSampler a(quadsA[0], kRedShows), b(quadsB[0], kBlueShows);
            return anySampled(r, targetW, targetH, [&a, &b](int x, int y) { return a.shows(x, y) && b.shows(x, y); });
        }
        return anySampled(r, targetW, targetH, [this](int x, int y) {
            return channelAt(quadsA, kRed, x, y) != 0 && channelAt(quadsB, kBlue, x, y) != 0;
        });
    }

    // Draws both trees into the target and reads the rectangle back: for
    // trees holding nodes that draw something other than sprite quads.
    bool drawnOverlap(GameCharacter* a, GameCharacter* b, const CollisionRect& r, eng::RenderTarget* target);
};

bool CollisionDetection::Impl::drawnOverlap(GameCharacter* a, GameCharacter* b, const CollisionRect& r,
                                            eng::RenderTarget* target)
{
    const auto clampInt = [](unsigned v) { return int(std::min<unsigned>(v, 0x7fffffffu)); };
    target->beginWithClear({0, 0, 0, 0});
    target->setColorMask(true, false, false, true);
    target->drawNode(a);
    target->setColorMask(false, false, true, true);
    target->drawNode(b);
    target->setColorMask(true, true, true, true);
    target->readPixels(clampInt(r.x), clampInt(r.y), clampInt(r.width), clampInt(r.height), readBack);
    target->end();
    const std::size_t pixels = readBack.size() / 4;
    for (std::size_t k = 0; k < pixels; k += 4) {
        if (readBack[k * 4 + kRed] != 0 && readBack[k * 4 + kBlue] != 0) return true;
    }
    return false;
}

CollisionDetection::CollisionDetection() : impl_(std::make_unique<Impl>()) {}

CollisionDetection::~CollisionDetection() = default;

CollisionDetection* CollisionDetection::GetInstance()
{
    static CollisionDetection* instance = new CollisionDetection();
    return instance;
}

CollisionRect CollisionDetection::examinedRect(const eng::Rect& boxA, const eng::Rect& boxB, float contentScale)
{
    float x = 0, y = 0, width = 0, height = 0;
    if (boxA.maxX() > boxB.minX()) {
        x = boxB.minX();
        width = boxA.maxX() - boxB.minX();
    } else {
        x = boxA.minX();
        width = boxB.maxX() - boxA.minX();
    }
    if (boxB.maxY() < boxA.maxY()) {
        y = boxA.minY();
        height = boxB.maxY() - boxA.minY();
    } else {
        y = boxB.minY();
        height = boxA.maxY() - boxB.minY();
    }
    // The left and bottom edges truncate, the right and top edges round up:
    // truncating the width as well would cut off the last column or row of
    // the boxes' intersection, and a shot standing in that column could then
    // pass through a body unseen.
    const unsigned left = toPixels(x, contentScale), bottom = toPixels(y, contentScale);
    const unsigned right = toPixels(std::ceil((x + width) * contentScale), 1);
    const unsigned top = toPixels(std::ceil((y + height) * contentScale), 1);
    return {left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0};
}

bool CollisionDetection::areTheSpritesColliding(GameCharacter* a, GameCharacter* b, bool pixelPerfect,
                                                eng::RenderTarget* target)
{
    if (a == nullptr || b == nullptr) return false;
    const CharacterStates stateB = b->getCharacterState();
    if (stateB == kStateDead || stateB == kStateOutOfFuel) return false;
    const eng::Rect boxA = a->boundingBox(), boxB = b->boundingBox();
    if (!boxA.intersectsRect(boxB)) return false;
    if (!pixelPerfect) return true;
    if (target == nullptr) return false;

    const CollisionRect rect = examinedRect(boxA, boxB, eng::Director::instance().getContentScaleFactor());
    impl_->quadsA.clear();
    impl_->quadsB.clear();
    const eng::AffineTransform identity;
    if (!impl_->collect(a, identity, 255, impl_->quadsA) || !impl_->collect(b, identity, 255, impl_->quadsB)) {
        return impl_->drawnOverlap(a, b, rect, target);
    }
    return impl_->sampledOverlap(rect, target->getPixelsWide(), target->getPixelsHigh());
}
