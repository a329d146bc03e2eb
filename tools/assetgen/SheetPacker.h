// Packs rectangles into one square of at most maxSize pixels a side
// (max-rects, best short side fit), leaving `padding` empty pixels between
// neighbours. Deterministic: the same sizes always give the same layout.
#pragma once

#include <vector>

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class SheetPacker {
  public:
    SheetPacker(int maxSize, int padding) : maxSize_(maxSize), padding_(padding) {}
    // Places every size; returns false when they do not all fit.
    // Results are in the order of the input.
    bool pack(const std::vector<PackedRect>& sizes, std::vector<PackedRect>& placed, int& usedWidth,
              int& usedHeight) const;

  private:
    int maxSize_;
    int padding_;
};
