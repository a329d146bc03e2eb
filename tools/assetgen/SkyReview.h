// The review picture of the eight area skies side by side, each as a level
// of its area shows it: the sky at twice its size, the near stars over it
// and the area's first level picture in the middle.
#pragma once

#include "SpriteSheetBuilder.h"

#include <string>
#include <vector>

class SkyReview {
  public:
    // Throws std::runtime_error when a sky is missing or the file cannot be written.
    static void write(const std::vector<PaintedPicture>& pictures, const std::string& path);
    // The four power-ups (two frames each) over a strip of every sky, as
    // play shows them, at three times their size.
    static void writePowerUps(const std::vector<PaintedPicture>& pictures, const std::string& path);
    // The game-over screen's picture with its words over it, at three times its size.
    static void writeGameOver(const std::vector<PaintedPicture>& pictures, const std::string& path);
};
