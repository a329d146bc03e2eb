/*
 * Keeps one loaded font per file name; failures are not stored, so the map never holds a null
 * font.
 */
#include "render/BMFontCache.h"

namespace eng {

BMFontCache& BMFontCache::instance()
{
    static BMFontCache cache;
    return cache;
}

const BMFont* BMFontCache::fontForFile(const std::string& fntName)
{
    if (const auto it = fonts_.find(fntName); it != fonts_.end()) return it->second.get();
    std::unique_ptr<BMFont> font = BMFont::load(fntName);
    if (!font) return nullptr;
    // Taken before the move empties the unique_ptr.
    const BMFont* loaded = font.get();
    fonts_[fntName] = std::move(font);
    return loaded;
}

} // namespace eng
