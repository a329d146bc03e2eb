// The last frame a window showed: its pixels, where it was magnified to and
// the size of the output. A frame identical to it in all of these need not
// be uploaded and presented again (an unchanging screen then costs no
// copy to the display), until forget() says the window's contents were lost.
#pragma once

#include "render/FrameLayout.h"

#include <cstdint>
#include <vector>

namespace eng {

class ShownFrame {
  public:
    [[nodiscard]] bool isRepeat(const std::vector<std::uint8_t>& pixels, const FrameLayout& layout, int outputWidth,
                                int outputHeight) const;
    void remember(const std::vector<std::uint8_t>& pixels, const FrameLayout& layout, int outputWidth,
                  int outputHeight);
    void forget() { known_ = false; }

  private:
    bool known_ = false;
    std::vector<std::uint8_t> pixels_;
    FrameLayout layout_;
    int outputWidth_ = 0, outputHeight_ = 0;
};

} // namespace eng
