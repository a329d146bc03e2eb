// The animation lists (assets/animations.txt): one row per animation,
//   list  animation  delay  prefix  frames
// where frames is a comma list of tokens and "(a,b)*n" repeats a group.
// Each list becomes <list>.plist ("animations" for the catalogue) in the
// format the game reads: per animation a dictionary of "delay",
// "filenamePrefix" and "animationFrames", all as text.
#pragma once

#include "PictureCatalogue.h"

#include <map>
#include <string>
#include <vector>

struct AnimationRecipe {
    std::string list, name, delay, prefix;
    std::vector<std::string> frames; // expanded tokens
    std::string where;
};

class AnimationCatalogue {
  public:
    // Throws std::runtime_error on a malformed row.
    static AnimationCatalogue load(const std::string& path);
    static std::vector<std::string> expandFrames(const std::string& text);

    // Writes every list; throws when an animation names a frame the
    // picture table does not have.
    void write(const std::string& outDir, const PictureCatalogue& pictures) const;
    [[nodiscard]] const std::vector<AnimationRecipe>& animations() const { return animations_; }

  private:
    std::vector<AnimationRecipe> animations_;
};
