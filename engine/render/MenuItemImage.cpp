/*
 * Builds an image button from up to three sprites and shows the one that fits its state. The state
 * setters first let the base class store the new flag, then call updateImages, which works out the
 * visible picture afresh from the flags.
 */
#include "render/MenuItem.h"

namespace eng {

RefPtr<MenuItemImage> MenuItemImage::create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb)
{
    return createWithInit<MenuItemImage>(normal, selected, disabled, std::move(cb));
}

RefPtr<MenuItemImage> MenuItemImage::createWithFrameNames(const std::string& normal, const std::string& selected,
                                                          const std::string& disabled, Callback cb)
{
    // Only the normal picture is required; the other two may come back null and are passed on so.
    // These references hold the sprites until init has added them as children.
    const RefPtr<Sprite> normalImage = Sprite::createWithSpriteFrameName(normal);
    if (!normalImage) return nullptr;
    const RefPtr<Sprite> selectedImage = Sprite::createWithSpriteFrameName(selected);
    const RefPtr<Sprite> disabledImage = Sprite::createWithSpriteFrameName(disabled);
    return create(normalImage.get(), selectedImage.get(), disabledImage.get(), std::move(cb));
}

bool MenuItemImage::init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb)
{
    if (normal == nullptr || !Node::init()) return false;
    callback_ = std::move(cb);
    normal_ = normal;
    selectedImg_ = selected;
    disabled_ = disabled;
    // Pictures fill the item's box from its bottom-left corner.
    for (Sprite* image : {normal_, selectedImg_, disabled_}) {
        if (image == nullptr) continue;
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // The box comes from the normal picture alone, so it keeps its size when another picture
    // shows.
    setContentSize(normal_->getContentSize());
    updateImages();
    return true;
}

void MenuItemImage::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool e)
{
    // The selected flag is left alone, so an item still selected when enabled again shows its
    // selected picture.
    MenuItem::setEnabled(e);
    updateImages();
}

void MenuItemImage::setOpacity(std::uint8_t o)
{
    Node::setOpacity(o);
    // Hidden pictures get the opacity too, so a later change of state does not bring back an old
    // value.
    for (Sprite* image : {normal_, selectedImg_, disabled_}) {
        if (image != nullptr) image->setOpacity(o);
    }
}

// Exactly one picture shows: disabled wins over selected; a missing picture
// falls back to the normal one.
void MenuItemImage::updateImages()
{
    // A disabled item without a disabled picture shows the normal one, even while selected.
    Sprite* shown = normal_;
    if (!enabled_ && disabled_ != nullptr)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImg_ != nullptr)
        shown = selectedImg_;
    for (Sprite* image : {normal_, selectedImg_, disabled_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

} // namespace eng
