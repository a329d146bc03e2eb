// The black picture that the banner, the game-over screen and the pause
// menu spread over the whole screen: "Color-Black.png" anchored at the
// bottom-left corner and stretched separately in x and y.
#pragma once

#include "core/Geometry.h"
#include "render/Sprite.h"

// Null when the picture is not in the sheet.
eng::RefPtr<eng::Sprite> createScreenCover(eng::Size screen);
