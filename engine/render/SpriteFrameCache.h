// Sprite frames by name, filled from sprite-sheet property lists.
//
// Sheet format (an XML property list):
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>Ship-1000.png</key>
//       <dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
//             <key>w</key><integer>16</integer><key>h</key><integer>16</integer></dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict><key>textureFileName</key><string>sprites_en.png</string></dict>
//   </dict>
// x, y, w, h are pixels in the sheet picture, origin at its top-left corner.
#pragma once

#include "render/SpriteFrame.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    // Adds every frame of the sheet; a missing or malformed sheet adds nothing.
    // Returns false when nothing could be loaded.
    bool addSpriteFramesWithFile(const std::string& plistName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    // Changes whenever a frame is added or removed, so that whoever keeps
    // frames it looked up can tell when to look them up again.
    [[nodiscard]] std::uint64_t version() const { return version_; }

  private:
    // Hashed: every spawn and death looks up each frame of its animations by
    // name, and nothing walks the frames in order.
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::uint64_t version_ = 0;
};

} // namespace eng
