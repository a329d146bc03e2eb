// A full-screen node that can receive touches and keys.
//
// With touches enabled, the layer registers itself as a targeted touch
// delegate (see input/TouchDispatcher.h) while it is running: every finger
// goes first to onTouchBegan; returning true claims the finger, so its moves
// and its end come to this layer, and with swallowing on no delegate of
// lower precedence sees it.
#pragma once

#include "core/Node.h"
#include "input/TouchDelegate.h"

namespace eng {

class Layer : public Node, public TouchDelegate {
  public:
    static RefPtr<Layer> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    // Lower numbers receive touches first. Default 0.
    void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallow);

    void onEnter() override;
    void onExit() override;

  private:
    void registerTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

} // namespace eng
