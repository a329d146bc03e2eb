#include "core/Layer.h"

#include "core/Director.h"
#include "input/TouchDispatcher.h"

namespace eng {

RefPtr<Layer> Layer::create() { return createWithInit<Layer>(); }

// Full screen until whoever adds the layer says otherwise.
bool Layer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getWinSizeInPixels());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerTouches();
    else
        unregisterTouches();
}

void Layer::setTouchPriority(int priority)
{
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::setSwallowsTouches(bool swallow)
{
    if (swallow == swallowsTouches_) return;
    swallowsTouches_ = swallow;
    if (touchEnabled_ && isRunning()) {
        unregisterTouches();
        registerTouches();
    }
}

// Registered before the children enter, so at equal priority a layer sees a
// finger before the layers inside it.
void Layer::onEnter()
{
    if (touchEnabled_) registerTouches();
    Node::onEnter();
}

void Layer::onExit()
{
    if (touchEnabled_) unregisterTouches();
    Node::onExit();
}

void Layer::registerTouches()
{
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouches() { Director::instance().getTouchDispatcher().removeDelegate(this); }

} // namespace eng
