// A sound decoded to interleaved 16-bit PCM, from the bytes of a WAV file
// (uncompressed PCM, 8 or 16 bits) or an Ogg Vorbis file (stb_vorbis). For
// backends that play raw samples (the browser's).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

struct PcmSound {
    int channels = 0;
    int rate = 0;                      // frames per second
    std::vector<std::int16_t> samples; // channels x frames, interleaved

    [[nodiscard]] std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }

    // Nullopt for anything else, or a file that is truncated or holds no sound.
    static std::optional<PcmSound> decode(std::string_view bytes);
};

} // namespace eng
