// A property list of frame animations: animation name -> entry with "delay"
// (seconds per frame, a number as text), "filenamePrefix" and
// "animationFrames" (comma-separated frame tokens, e.g. "1,2,3,2").
// Frame k is the sprite frame named prefix + token k + ".png", taken from the
// sprite-frame cache, so its sheet must already be loaded.
#pragma once

#include "data/PlistValue.h"
#include "render/Animation.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class AnimationList {
  public:
    // Reads the list through file-path resolution; a missing or malformed
    // file gives a list with no animations.
    static AnimationList read(const std::string& fileName);

    // A fresh animation, or null when the name or one of its frames is missing.
    // Loops and restore-original-frame keep the engine's defaults.
    [[nodiscard]] eng::RefPtr<eng::Animation> animationNamed(const std::string& name) const;
    // Looks up the frames of every animation of the list now, so that the
    // first ask in play finds them ready; a later change to the frame cache
    // is followed as before.
    void prepare() const;

  private:
    // What an entry names, looked up in the sprite-frame cache once: spawns
    // and deaths in play ask for the same animations again and again.
    struct Frames {
        bool complete = false; // false when the entry or one of its frames is missing
        float delay = 0;
        std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    };
    Frames lookUp(const std::string& name) const;
    // The frames of that name as the frame cache holds them now.
    const Frames& framesOf(const std::string& name) const;

    eng::PlistValue root_;
    // Valid while the sprite-frame cache has the version they were looked up in.
    mutable std::unordered_map<std::string, Frames> looked_;
    mutable std::uint64_t lookedVersion_ = 0;
};
