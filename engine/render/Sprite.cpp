/*
 * Draws one rectangle of a texture as a node. The factories construct a sprite, run the matching
 * init and return null when it fails. Setting a frame replaces the texture and rectangle together,
 * and draw hands both to the render context with the node's colour and the flips.
 */
#include "render/Sprite.h"

#include "render/RenderContext.h"
#include "render/SpriteFrameCache.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// The constructor is protected, so the factories cannot use createWithInit.
RefPtr<Sprite> Sprite::create()
{
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->init()) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrameName(frameName)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrame(frame)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture)
{
    // Checked here as well as in initWithTexture, because the texture's size is read before that
    // runs.
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, {{0, 0}, texture->getContentSize()});
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, Rect rect)
{
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->initWithTexture(texture, rect)) return nullptr;
    return sprite;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // The node is initialised before the frame is set, so the content size taken from the frame is
    // not overwritten by init.
    if (frame == nullptr || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, Rect rect)
{
    if (texture == nullptr || !init()) return false;
    // No frame is recorded on this path, so getDisplayFrame returns null for a sprite made from a
    // bare texture.
    texture_ = RefPtr(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    // A missing frame leaves the picture as it was.
    if (frame == nullptr) return;
    frame_ = RefPtr(frame);
    texture_ = RefPtr(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setTexture(Texture* texture) { texture_ = RefPtr(texture); }

void Sprite::setTextureRect(Rect rect)
{
    // The content size follows the rectangle, so a change of picture also moves whatever depends
    // on the size, such as the anchor's place.
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const
{
    // A sprite from plain create() has no texture until one is set, and draws nothing.
    if (!texture_) return;
    ctx.drawQuad(*texture_, rect_, rect_.size, toWorld, opacity, getColor(), flipX_, flipY_);
}

} // namespace eng
