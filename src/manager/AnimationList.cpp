/*
 * Reads a property list once and builds animations from it on request. read() fills the root
 * value, and animationNamed() looks up an entry, splits its frame text and collects the frames
 * from the sprite-frame cache.
 */
#include "manager/AnimationList.h"

#include "data/FileUtils.h"
#include "render/SpriteFrameCache.h"

#include <vector>

namespace {

// The non-empty tokens between commas, in order.
std::vector<std::string> frameTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ',') {
            // Empty tokens are dropped, so "1,,2," gives 1 and 2.
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    // The last token has no comma after it and is added here.
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

} // namespace

AnimationList AnimationList::read(const std::string& fileName)
{
    AnimationList list;
    const std::string path = eng::FileUtils::instance().fullPathForFilename(fileName);
    if (!path.empty()) list.root_ = eng::PlistValue::readFile(path);
    return list;
}

eng::RefPtr<eng::Animation> AnimationList::animationNamed(const std::string& name) const
{
    const eng::PlistValue& entry = root_[name];
    // Covers an unknown name as well as a list whose file was not found.
    if (!entry.isDictionary()) return nullptr;

    eng::RefPtr<eng::Animation> animation = eng::Animation::create();
    if (!animation) return nullptr;
    animation->setDelayPerUnit(entry["delay"].asFloat());
    const std::string prefix = entry["filenamePrefix"].asString();
    const eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const std::string& token : frameTokens(entry["animationFrames"].asString())) {
        eng::SpriteFrame* frame = frames.getSpriteFrameByName(prefix + token + ".png");
        // One missing frame gives up the whole animation, so callers never get a shortened one.
        if (!frame) return nullptr;
        animation->addSpriteFrame(frame);
    }
    return animation;
}
