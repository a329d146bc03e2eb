// The PNG decoder pictures are loaded with (Debian's header-only stb_image,
// built once in StbImage.cpp, for PNG only).
#pragma once

#include "render/PngDecoder.h"

#define STBI_ONLY_PNG
// The same cap on a picture's sides as the fast decoder's.
#define STBI_MAX_DIMENSIONS unsigned(eng::PngDecoder::kMaxSide)
#include <stb/stb_image.h>
