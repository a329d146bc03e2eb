// A property list of frame animations: animation name -> entry with "delay"
// (seconds per frame, a number as text), "filenamePrefix" and
// "animationFrames" (comma-separated frame tokens, e.g. "1,2,3,2").
// Frame k is the sprite frame named prefix + token k + ".png", taken from the
// sprite-frame cache, so its sheet must already be loaded.
#pragma once

#include "data/PlistValue.h"
#include "render/Animation.h"

#include <string>

class AnimationList {
  public:
    // Reads the list through file-path resolution; a missing or malformed
    // file gives a list with no animations.
    static AnimationList read(const std::string& fileName);

    // A fresh animation, or null when the name or one of its frames is missing.
    // Loops and restore-original-frame keep the engine's defaults.
    [[nodiscard]] eng::RefPtr<eng::Animation> animationNamed(const std::string& name) const;

  private:
    eng::PlistValue root_;
};
