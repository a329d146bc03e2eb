// PNG files on any bytes: the fast decoder never faults, keeps to the side
// cap, and whatever it decodes, stb_image decodes to the same size and pixels.
#include "FuzzSupport.h"

#include "render/PngDecoder.h"
#include "render/StbImage.h"

#include <climits>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<eng::DecodedPng> fast = eng::PngDecoder::decodeRgba8({data, size});
    if (!fast || size > std::size_t(INT_MAX)) return 0;
    fuzz::require(fast->width <= eng::PngDecoder::kMaxSide && fast->height <= eng::PngDecoder::kMaxSide);
    int w = 0, h = 0, channels = 0;
    stbi_uc* reference = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    fuzz::require(reference != nullptr);
    fuzz::require(w == fast->width && h == fast->height);
    fuzz::require(std::memcmp(reference, fast->rgba.data(), fast->rgba.size()) == 0);
    stbi_image_free(reference);
    return 0;
}
