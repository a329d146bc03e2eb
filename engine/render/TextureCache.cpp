/*
 * Keeps loaded textures alive in a map keyed by the name as given, not the resolved path, so two
 * spellings of one file are loaded separately.
 */
#include "render/TextureCache.h"

#include "data/FileUtils.h"

namespace eng {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& fileName)
{
    if (Texture* known = textureForKey(fileName)) return known;
    const std::string path = FileUtils::instance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr;
    RefPtr<Texture> texture = Texture::createFromFile(path);
    // A failure is not remembered, so a later call tries again.
    if (!texture) return nullptr;
    textures_[fileName] = texture;
    return texture.get();
}

Texture* TextureCache::textureForKey(const std::string& fileName) const
{
    const auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace eng
