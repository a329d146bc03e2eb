#include "ui/ScreenCover.h"

eng::RefPtr<eng::Sprite> createScreenCover(eng::Size screen)
{
    eng::RefPtr<eng::Sprite> cover = eng::Sprite::createWithSpriteFrameName("Color-Black.png");
    if (!cover) return nullptr;
    const eng::Size size = cover->getContentSize();
    cover->setAnchorPoint({0, 0});
    cover->setPosition(0, 0);
    // An empty frame cannot be stretched; it stays as it is.
    if (size.width > 0 && size.height > 0) {
        cover->setScaleX(screen.width / size.width);
        cover->setScaleY(screen.height / size.height);
    }
    return cover;
}
