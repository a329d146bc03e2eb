/*
 * Builds frames that hold a reference to their texture; a null texture gives null, and rect is
 * stored unchecked.
 */
#include "render/SpriteFrame.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, Rect rect, std::string name)
{
    if (texture == nullptr) return nullptr;
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = RefPtr(texture);
    frame->rect_ = rect;
    frame->name_ = std::move(name);
    return frame;
}

} // namespace eng
