// The PNG decoder pictures are loaded with (Debian's header-only stb_image,
// built once in StbImage.cpp, for PNG only).
#pragma once

#define STBI_ONLY_PNG
#include <stb/stb_image.h>
