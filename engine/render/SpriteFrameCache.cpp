/*
 * Turns sprite sheets into named frames held in one process-wide map. Loading resolves the sheet's
 * path, parses it, finds its picture, then checks each entry's rectangle before storing a frame
 * under the entry's name. Every store or clear also raises the version counter.
 */
#include "render/SpriteFrameCache.h"

#include "data/FileUtils.h"
#include "data/PlistValue.h"
#include "render/SiblingFile.h"

#include <filesystem>

namespace eng {

namespace {

// A frame must have all four numbers and lie wholly inside its picture.
bool readFrameRect(const PlistValue& entry, const Texture& texture, Rect& rect)
{
    for (const char* key : {"x", "y", "w", "h"}) {
        if (!entry.contains(key)) return false;
    }
    const std::int64_t x = entry["x"].asInt(), y = entry["y"].asInt();
    const std::int64_t w = entry["w"].asInt(), h = entry["h"].asInt();
    // Once x and y are known to be non-negative, the subtractions below cannot overflow. In a
    // picture 64 pixels wide, x = 60 passes with w = 4 and is refused with w = 5.
    if (x < 0 || y < 0 || w <= 0 || h <= 0) return false;
    // Compared as differences so that huge numbers from a bad sheet cannot overflow.
    if (w > texture.getPixelsWide() - x || h > texture.getPixelsHigh() - y) return false;
    rect = {{float(x), float(y)}, {float(w), float(h)}};
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName)
{
    const std::string path = FileUtils::instance().fullPathForFilename(plistName);
    if (path.empty()) return false;
    const PlistValue sheet = PlistValue::readFile(path);
    const PlistValue& frames = sheet["frames"];
    if (!frames.isDictionary()) return false;

    // A sheet without metadata names the picture after itself: a.plist -> a.png.
    std::string textureName = sheet["metadata"]["textureFileName"].asString();
    if (textureName.empty()) textureName = std::filesystem::path(plistName).stem().string() + ".png";
    Texture* texture = textureBeside(plistName, textureName);
    if (texture == nullptr) return false;

    bool added = false;
    for (const auto& [name, entry] : frames.entries()) {
        Rect rect;
        // A bad entry is skipped on its own, so one usable frame is enough for the sheet to count
        // as loaded.
        if (name.empty() || !entry.isDictionary() || !readFrameRect(entry, *texture, rect)) continue;
        addSpriteFrame(SpriteFrame::create(texture, rect, name).get(), name);
        added = true;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr) return;
    // A repeated name replaces the earlier frame and drops the cache's reference to it.
    frames_[name] = RefPtr(frame);
    ++version_;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    // The pointer is borrowed: a caller that keeps it past a replacement or removal needs its own
    // reference.
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    ++version_;
}

} // namespace eng
