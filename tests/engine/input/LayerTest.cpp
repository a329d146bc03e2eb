/*
 * Checks when a layer receives touches and which of two layers gets a finger first. The noting
 * layers write their name and the event to one shared log, so the order across layers can be
 * compared. Each tap goes through the director's dispatcher and so depends on the running scene
 * from the fixture.
 */
#include "InputFixture.h"

#include "core/Layer.h"

#include <string>
#include <vector>

namespace {

using eng::Layer;
using eng::RefPtr;
using eng::Touch;

using Log = std::vector<std::string>;

// A layer that claims every finger and notes what reaches it.
class NotingLayer : public Layer {
  public:
    static RefPtr<NotingLayer> create(std::string name, Log& log)
    {
        RefPtr<NotingLayer> layer = eng::createWithInit<NotingLayer>();
        layer->name_ = std::move(name);
        // The log is borrowed, not owned, and has to outlive the layer.
        layer->log_ = &log;
        return layer;
    }
    bool onTouchBegan(Touch&) override
    {
        log_->push_back(name_ + ":began");
        // Returning true claims the finger, so its end is delivered here as well.
        return true;
    }
    void onTouchEnded(Touch&) override { log_->push_back(name_ + ":ended"); }

  private:
    std::string name_;
    Log* log_ = nullptr;
};

class LayerTest : public InputFixture {
  protected:
    void tap()
    {
        down(1, 5, 5);
        up(1, 5, 5);
    }
    Log log;
};

TEST_F(LayerTest, StartsFullScreenFromTheBottomLeft)
{
    eng::Director::instance().setWinSizeInPixels({960, 640});
    const RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (eng::Size{960, 640}));
    EXPECT_EQ(layer->getAnchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(layer->isTouchEnabled());
    // The director is shared, so the size is set again for the tests that follow.
    eng::Director::instance().setWinSizeInPixels({1280, 720});
}

TEST_F(LayerTest, ReceivesTouchesOnlyWhileEnabledAndRunning)
{
    const RefPtr<NotingLayer> layer = NotingLayer::create("layer", log);
    layer->setTouchEnabled(true);
    tap();
    EXPECT_TRUE(log.empty()) << "not running yet";

    scene().addChild(layer.get());
    tap();
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));

    log.clear();
    layer->setTouchEnabled(false);
    tap();
    // Touch is enabled again before the removal, so the silence after it comes from leaving the
    // scene alone.
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    tap();
    EXPECT_TRUE(log.empty()) << "disabled, then gone";

    scene().addChild(layer.get());
    tap();
    EXPECT_EQ(log.size(), 2u) << "back on screen, registered again";
}

TEST_F(LayerTest, PriorityAndSwallowingDecideWhoSeesAFinger)
{
    const RefPtr<NotingLayer> below = NotingLayer::create("below", log);
    const RefPtr<NotingLayer> above = NotingLayer::create("above", log);
    below->setTouchEnabled(true);
    above->setTouchEnabled(true);
    // Lower numbers are asked first: -1 puts this layer ahead of the default priority, and 1
    // further down puts it behind.
    above->setTouchPriority(-1);
    scene().addChild(below.get());
    scene().addChild(above.get());
    tap();
    EXPECT_EQ(log, (Log{"above:began", "above:ended"}));

    log.clear();
    above->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(log, (Log{"above:began", "below:began", "above:ended", "below:ended"}));

    log.clear();
    above->setTouchPriority(1); // changed while running: takes effect at once
    // Now the lower layer is asked first and swallows the finger by default, so this one sees
    // nothing.
    above->setSwallowsTouches(true);
    tap();
    EXPECT_EQ(log, (Log{"below:began", "below:ended"}));
}

} // namespace
