// Sprite-sheet property lists on any bytes, with a real 32 x 32 picture
// beside them: no fault, and every frame the cache keeps lies inside it.
#include "FuzzSupport.h"

#include "data/FileUtils.h"
#include "data/PlistValue.h"
#include "render/SpriteFrameCache.h"

// The scratch folder receives the sheet written for each input; the second folder is fixed at
// build time by FUZZ_FIXTURES.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::FileUtils::instance().setSearchPaths({fuzz::scratchFolder().string(), FUZZ_FIXTURES});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(fuzz::scratchFolder() / "sheet.plist", fuzz::asText(data, size));
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    const bool added = cache.addSpriteFramesWithFile("sheet.plist");
    // Parsed a second time, apart from the cache, to learn which names to look up. A listed frame
    // the cache did not keep comes back null and is skipped.
    const eng::PlistValue sheet = eng::PlistValue::readFile((fuzz::scratchFolder() / "sheet.plist").string());
    bool found = false;
    for (const auto& [name, entry] : sheet["frames"].entries()) {
        const eng::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        if (frame == nullptr) continue;
        found = true;
        const eng::Rect r = frame->getRect();
        const eng::Texture* texture = frame->getTexture();
        fuzz::require(texture != nullptr && r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 &&
                      r.size.height > 0);
        fuzz::require(r.origin.x + r.size.width <= float(texture->getPixelsWide()));
        fuzz::require(r.origin.y + r.size.height <= float(texture->getPixelsHigh()));
    }
    // The return value must agree with the lookups: true exactly when at least one listed frame
    // can be found.
    fuzz::require(found == added);
    // The cache outlives this call. A frame left in it could be found under the next input's names
    // and upset the comparison of found with added.
    cache.removeSpriteFrames();
    return 0;
}
