// A list of sprite frames shown one after another, delayPerUnit seconds each.
// loops: how many times an Animate plays it (read while it plays; 0 counts as 1).
#pragma once

#include "render/SpriteFrame.h"

#include <vector>

namespace eng {

class Animation : public Ref {
  public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delay);
    void addSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    [[nodiscard]] float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }
    // Seconds for one pass over the frames.
    [[nodiscard]] float getDuration() const { return delay_ * float(frames_.size()); }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
