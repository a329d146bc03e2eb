// Shows the frames of an Animation on a sprite target, delayPerUnit seconds
// each: frame k at k * delay from the start of every loop. The loop count is
// read from the animation while the action plays (0 counts as 1), so the
// duration is frames * delay * loops at each step. When the action ends or is
// stopped and the animation asks for it, the frame shown before it started
// comes back. A target that is not a sprite is left alone.
#pragma once

#include "actions/Action.h"
#include "render/Animation.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
  public:
    static RefPtr<Animate> create(Animation* animation);
    bool init(Animation* animation);
    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

  private:
    [[nodiscard]] float currentDuration() const;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    std::size_t shown_ = 0;    // index of the frame last set
    bool anyShown_ = false;
};

} // namespace eng
