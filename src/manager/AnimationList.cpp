/*
 * Turns the entries of a property list into frame animations. The list is read once; a name is
 * then resolved through the memo in framesOf, which calls lookUp on a miss, and animationNamed
 * builds a new animation from the result at each ask. The resolved frames serve later asks until
 * the sprite-frame cache reports another version.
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
            // "1,,2," gives "1" and "2"; blanks are kept, so "1, 2" asks for a frame with a space
            // in its name.
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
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

AnimationList::Frames AnimationList::lookUp(const std::string& name) const
{
    Frames found;
    const eng::PlistValue& entry = root_[name];
    if (!entry.isDictionary()) return found;
    found.delay = entry["delay"].asFloat();
    const std::string prefix = entry["filenamePrefix"].asString();
    const eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const std::string& token : frameTokens(entry["animationFrames"].asString())) {
        eng::SpriteFrame* frame = frames.getSpriteFrameByName(prefix + token + ".png");
        // One missing frame ends the lookup with complete still false, so animationNamed gives
        // null instead of a shortened animation.
        if (!frame) return found;
        found.frames.emplace_back(frame);
    }
    found.complete = true;
    return found;
}

// The reference outlives the adding of other names, but not the clearing by a later call that sees
// a new cache version.
const AnimationList::Frames& AnimationList::framesOf(const std::string& name) const
{
    const std::uint64_t version = eng::SpriteFrameCache::instance().version();
    if (version != lookedVersion_) {
        // Failed lookups are remembered too, so this clearing is also what gives them another try.
        looked_.clear();
        lookedVersion_ = version;
    }
    auto it = looked_.find(name);
    if (it == looked_.end()) it = looked_.emplace(name, lookUp(name)).first;
    return it->second;
}

void AnimationList::prepare() const
{
    for (const auto& [name, entry] : root_.entries()) {
        if (entry.isDictionary()) static_cast<void>(framesOf(name));
    }
}

eng::RefPtr<eng::Animation> AnimationList::animationNamed(const std::string& name) const
{
    const Frames& found = framesOf(name);
    if (!found.complete) return nullptr;
    eng::RefPtr<eng::Animation> animation = eng::Animation::create();
    if (!animation) return nullptr;
    animation->setDelayPerUnit(found.delay);
    for (const eng::RefPtr<eng::SpriteFrame>& frame : found.frames)
        animation->addSpriteFrame(frame.get());
    return animation;
}
