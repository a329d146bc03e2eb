// Building blocks shared by the front-end scenes: sprites from named frames,
// full-screen covers and one-button menus. A frame missing from the sprite
// sheet leaves its element out (null) and the scene goes on without it, so
// every caller treats the results as optional.
#pragma once

#include "core/Node.h"
#include "render/Menu.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"

#include <cstdint>
#include <string>

namespace scenes {

// A batch node over the localised sprite sheet (capacity 29) added to
// parent, or a plain node when the sheet's picture cannot be loaded, so the
// scene still has a parent for its sprites.
eng::Node* addSheetBatch(eng::Node* parent, int z = 0, int tag = eng::kNoTag);

// A sprite of the frame at pos, added to parent at z and tag with the given
// opacity. Null, and nothing added, when the frame is missing.
eng::Sprite* addSprite(eng::Node* parent, const std::string& frame, eng::Vec2 pos, int z = 0, int tag = eng::kNoTag,
                       std::uint8_t opacity = 255);

// The frame stretched over the whole screen from the bottom-left corner.
eng::Sprite* addCover(eng::Node* parent, const std::string& frame, eng::Size screen, int z, int tag = eng::kNoTag,
                      std::uint8_t opacity = 255);

// Shows the frame on sprite; a null sprite or a missing frame changes nothing.
void showFrame(eng::Sprite* sprite, const std::string& frame);

// A frame name of a numbered family: the pattern with %i replaced by n.
std::string numberedFrame(const char* pattern, int n);

// The node's size, or zero for a null node.
eng::Size sizeOf(const eng::Node* node);

// An image button (pictures by frame name; an empty name means none), or
// null when its normal picture is missing.
eng::RefPtr<eng::MenuItemImage> makeButton(const std::string& normal, const std::string& selected,
                                           const std::string& disabled, eng::MenuItem::Callback callback);

// A menu holding the one item, placed at pos and added to parent. The item
// keeps its tag inside the menu. Null when item is null.
eng::Menu* addMenu(eng::Node* parent, eng::MenuItem* item, eng::Vec2 pos, int z, int tag = eng::kNoTag,
                   int itemTag = eng::kNoTag);

// Opacity 0.
bool isTransparent(const eng::Node* node);

} // namespace scenes
