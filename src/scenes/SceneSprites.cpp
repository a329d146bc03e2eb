/*
 * Builds sprites, covers and one-button menus for the scenes and hands them back as raw pointers.
 * The parent keeps what is added, so a returned pointer is good only while the node stays in the
 * tree; makeButton() alone returns an owning reference, which addMenu() can then put into a menu.
 * A missing parent or frame ends in null, and showFrame(), sizeOf() and isTransparent() accept
 * that null, so results can be passed on to them unchecked.
 */
#include "scenes/SceneSprites.h"

#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "render/SpriteBatchNode.h"
#include "render/SpriteFrameCache.h"

#include <cstdio>

namespace scenes {

namespace {

constexpr unsigned kBatchCapacity = 29;

} // namespace

eng::Node* addSheetBatch(eng::Node* parent, int z, int tag)
{
    if (parent == nullptr) return nullptr;
    eng::RefPtr<eng::Node> batch = eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    if (!batch) batch = eng::Node::create();
    parent->addChild(batch.get(), z, tag);
    return batch.get();
}

eng::Sprite* addSprite(eng::Node* parent, const std::string& frame, eng::Vec2 pos, int z, int tag, std::uint8_t opacity)
{
    if (parent == nullptr) return nullptr;
    const eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    sprite->setOpacity(opacity);
    parent->addChild(sprite.get(), z, tag);
    return sprite.get();
}

eng::Sprite* addCover(eng::Node* parent, const std::string& frame, eng::Size screen, int z, int tag,
                      std::uint8_t opacity)
{
    eng::Sprite* cover = addSprite(parent, frame, {0, 0}, z, tag, opacity);
    if (cover == nullptr) return nullptr;
    const eng::Size size = cover->getContentSize();
    cover->setAnchorPoint({0, 0});
    // A picture 100 points wide on a 320 point screen gets scale 3.2. A zero size keeps its scale,
    // as it cannot be divided by.
    if (size.width > 0) cover->setScaleX(screen.width / size.width);
    if (size.height > 0) cover->setScaleY(screen.height / size.height);
    return cover;
}

void showFrame(eng::Sprite* sprite, const std::string& frame)
{
    if (sprite == nullptr) return;
    if (eng::SpriteFrame* shown = eng::SpriteFrameCache::instance().getSpriteFrameByName(frame))
        sprite->setDisplayFrame(shown);
}

std::string numberedFrame(const char* pattern, int n)
{
    char name[64];
    const int length = std::snprintf(name, sizeof name, pattern, n);
    // snprintf returns the length the whole name needs, so 64 or more means it was cut. A cut name
    // or an error gives an empty string instead of a wrong frame name.
    return length > 0 && std::size_t(length) < sizeof name ? std::string(name) : std::string();
}

eng::Size sizeOf(const eng::Node* node) { return node != nullptr ? node->getContentSize() : eng::Size{}; }

eng::RefPtr<eng::MenuItemImage> makeButton(const std::string& normal, const std::string& selected,
                                           const std::string& disabled, eng::MenuItem::Callback callback)
{
    return eng::MenuItemImage::createWithFrameNames(normal, selected, disabled, std::move(callback));
}

eng::Menu* addMenu(eng::Node* parent, eng::MenuItem* item, eng::Vec2 pos, int z, int tag, int itemTag)
{
    if (parent == nullptr || item == nullptr) return nullptr;
    const eng::RefPtr<eng::Menu> menu = eng::Menu::create({item});
    if (!menu) return nullptr;
    item->setTag(itemTag);
    item->setPosition(0, 0);
    item->setMinimumTouchSize({GameRules::kMinimumTouchPoints, GameRules::kMinimumTouchPoints});
    menu->setPosition(pos);
    parent->addChild(menu.get(), z, tag);
    return menu.get();
}

// Null counts as transparent, so a guard built on this also turns away a missing button.
bool isTransparent(const eng::Node* node) { return node == nullptr || node->getOpacity() == 0; }

} // namespace scenes
