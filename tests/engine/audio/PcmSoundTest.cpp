/*
 * Checks the decoding of WAV and Ogg bytes into 16-bit samples with a channel count and a rate.
 * Small helpers assemble WAV files in memory, from little-endian numbers through chunks to the
 * whole RIFF container, so a test can spoil one detail at a time. Bad input has to give an empty
 * result. The Ogg decoder is tried on a generated music asset, which must exist on disk.
 */
#include "audio/PcmSound.h"

#include "platform/AssetSearchPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::PcmSound;

// Writes the low byte first. Masking also handles negative values: -2 becomes the bytes fe ff.
void put16(std::string& out, int value)
{
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// The size field holds the length of the body alone; the zero byte that pads an odd body comes
// after it and is not counted.
std::string chunk(const std::string& id, const std::string& body)
{
    std::string out = id;
    put32(out, std::uint32_t(body.size()));
    out += body;
    if (body.size() % 2 != 0) out += '\0';
    return out;
}

// Derives the two dependent fields: stereo at 22050 Hz with 16 bits gives 22050 * 2 * 16 / 8 =
// 88200 bytes a second and 4 bytes a frame.
std::string format(int encoding, int channels, int rate, int bits)
{
    std::string body;
    put16(body, encoding);
    put16(body, channels);
    put32(body, std::uint32_t(rate));
    put32(body, std::uint32_t(rate * channels * bits / 8));
    put16(body, channels * bits / 8);
    put16(body, bits);
    return chunk("fmt ", body);
}

std::string wav(const std::string& chunks)
{
    std::string out = "RIFF";
    // The RIFF size covers the four letters "WAVE" and the chunks, but not the eight bytes before
    // them.
    put32(out, std::uint32_t(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

std::string samples16(const std::vector<int>& values)
{
    std::string out;
    for (const int v : values)
        put16(out, v);
    return out;
}

TEST(PcmSound, ReadsSixteenBitStereo)
{
    const auto sound =
        PcmSound::decode(wav(format(1, 2, 22050, 16) + chunk("data", samples16({1, -2, 32767, -32768}))));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->rate, 22050);
    // Four samples on two channels make two frames.
    EXPECT_EQ(sound->frames(), 2u);
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{1, -2, 32767, -32768}));
}

TEST(PcmSound, WidensEightBitSamplesAndSkipsOtherChunksWithTheirPadding)
{
    // An odd-sized chunk before "data" is padded to an even size.
    const std::string eightBit = std::string("\x00\x80\xff", 3);
    const auto sound = PcmSound::decode(wav(format(1, 1, 8000, 8) + chunk("LIST", "odd") + chunk("data", eightBit)));
    ASSERT_TRUE(sound);
    // Eight-bit samples are unsigned around 128 and are widened by (v - 128) * 256: 0 gives
    // -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(PcmSound, RefusesWhatItCannotPlay)
{
    const std::string data = chunk("data", samples16({1, 2}));
    // Most rows differ from a playable file in one respect. The truncated one is cut at 46 bytes:
    // 12 of RIFF header, 24 of format chunk and 8 of data header leave only 2 of the 4 promised
    // sample bytes.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a sound", "hello, world"},
        {"compressed WAV", wav(format(3, 1, 8000, 16) + data)},
        {"24-bit samples", wav(format(1, 1, 8000, 24) + data)},
        {"no channels", wav(format(1, 0, 8000, 16) + data)},
        {"data before fmt", wav(data + format(1, 1, 8000, 16))},
        {"no data", wav(format(1, 1, 8000, 16))},
        {"empty data", wav(format(1, 1, 8000, 16) + chunk("data", ""))},
        {"truncated data", wav(format(1, 1, 8000, 16) + data).substr(0, 46)},
        {"truncated Ogg", std::string("OggS\0\0\0\0", 8)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PcmSound::decode(c.bytes)) << c.what;
}

TEST(PcmSound, DecodesTheGeneratedMusic)
{
    std::ifstream in(eng::assetSearchPaths({.programName = "pcm-test"}).front() + "/bgm_title.ogg", std::ios::binary);
    ASSERT_TRUE(in) << "the generated assets are missing";
    // Reads through stream buffer iterators, which keep bytes that formatted reading would skip as
    // white space.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto sound = PcmSound::decode(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->rate, 44100);
    EXPECT_GT(sound->frames(), 44100u); // more than a second
    int loudest = 0;
    for (const std::int16_t s : sound->samples)
        loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_GT(loudest, 1000) << "the tune is not silence";
}

} // namespace
