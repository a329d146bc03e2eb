// Textures by file name, loaded once through FileUtils.
#pragma once

#include "render/Texture.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
  public:
    static TextureCache& instance();
    // Null when the file cannot be found or read.
    Texture* addImage(const std::string& fileName);
    [[nodiscard]] Texture* textureForKey(const std::string& fileName) const;
    void removeAllTextures();

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace eng
