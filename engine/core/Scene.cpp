#include "core/Scene.h"

#include "core/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return createWithInit<Scene>(); }

// A scene covers the window from its bottom-left corner.
bool Scene::init()
{
    setAnchorPoint({0, 0});
    builtFor_ = Director::instance().getWinSizeInPixels();
    setContentSize(builtFor_);
    return true;
}

} // namespace eng
