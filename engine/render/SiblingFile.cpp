/*
 * Turns a picture name into a cached texture by trying up to two keys.
 */
#include "render/SiblingFile.h"

#include "render/TextureCache.h"

namespace eng {

Texture* textureBeside(const std::string& dataFile, const std::string& name)
{
    if (name.empty()) return nullptr;
    const std::size_t slash = dataFile.find_last_of('/');
    if (slash != std::string::npos) {
        // With ui/a.plist and b.png, the first key is ui/b.png.
        if (Texture* texture = TextureCache::instance().addImage(dataFile.substr(0, slash + 1) + name)) return texture;
    }
    return TextureCache::instance().addImage(name);
}

} // namespace eng
