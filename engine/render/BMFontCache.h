// Loaded bitmap fonts by file name. Fonts live as long as the process, so
// labels may keep plain pointers to them.
#pragma once

#include "render/BMFont.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class BMFontCache {
  public:
    static BMFontCache& instance();
    // Loads the font on first use; null when it cannot be loaded (a later
    // call tries again).
    const BMFont* fontForFile(const std::string& fntName);

  private:
    std::map<std::string, std::unique_ptr<BMFont>> fonts_;
};

} // namespace eng
