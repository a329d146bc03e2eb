#include "render/SpriteBatchNode.h"

#include "render/TextureCache.h"

namespace eng {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& textureFile, unsigned capacity)
{
    return createWithInit<SpriteBatchNode>(textureFile, capacity);
}

bool SpriteBatchNode::init(const std::string& textureFile, unsigned capacity)
{
    // Children are drawn one by one like any node's, so the capacity needs no storage.
    (void)capacity;
    texture_ = RefPtr(TextureCache::instance().addImage(textureFile));
    return texture_ && Node::init();
}

} // namespace eng
