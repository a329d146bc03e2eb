/*
 * Turns the bytes of a sound file into interleaved 16-bit samples. PcmSound::decode() picks a
 * decoder by the leading magic bytes, not by a file name: RIFF/WAVE data is walked chunk by chunk
 * here, and Ogg data goes to stb_vorbis. Both decoders return a PcmSound that owns its samples, so
 * the input bytes need not outlive the call.
 */
#include "audio/PcmSound.h"

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {

namespace {

// Builds the value from the highest byte down, so the machine's byte order does not matter. The
// caller must have checked that four bytes exist from `at`: 44 AC 00 00 gives 44100.
std::uint32_t little32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

std::uint16_t little16(std::string_view bytes, std::size_t at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// RIFF chunks in any order; "fmt " must come before "data".
std::optional<PcmSound> decodeWav(std::string_view bytes)
{
    PcmSound sound;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = little32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within bytes.size(), so this subtraction cannot wrap.
        if (size > bytes.size() - body) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || little16(bytes, body) != 1) return std::nullopt; // PCM only
            sound.channels = little16(bytes, body + 2);
            sound.rate = int(little32(bytes, body + 4));
            bits = little16(bytes, body + 14);
        } else if (id == "data") {
            if (sound.channels < 1 || sound.channels > 8 || sound.rate <= 0 || (bits != 8 && bits != 16)) {
                return std::nullopt;
            }
            const std::size_t width = std::size_t(bits / 8);
            // Drops a partial frame at the end: 10 bytes of 16-bit stereo are 5 samples, so 2
            // whole frames, and 4 samples are kept.
            const std::size_t count = size / width / std::size_t(sound.channels) * std::size_t(sound.channels);
            if (count == 0) return std::nullopt;
            sound.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512.
                sound.samples[i] = bits == 16 ? std::int16_t(little16(bytes, body + i * 2))
                                              : std::int16_t((int(std::uint8_t(bytes[body + i])) - 128) * 256);
            }
            return sound;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<PcmSound> decodeVorbis(std::string_view bytes)
{
    int channels = 0, rate = 0;
    short* samples = nullptr;
    // The result counts samples per channel and is negative on failure. stb_vorbis allocates the
    // buffer with malloc, so both ways out release it with free.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                                &channels, &rate, &samples);
    if (frames <= 0 || samples == nullptr || channels <= 0) {
        std::free(samples);
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = channels;
    sound.rate = rate;
    sound.samples.assign(samples, samples + std::size_t(frames) * std::size_t(channels));
    std::free(samples);
    return sound;
}

} // namespace

std::optional<PcmSound> PcmSound::decode(std::string_view bytes)
{
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return decodeWav(bytes);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return decodeVorbis(bytes);
    return std::nullopt;
}

} // namespace eng
