/*
 * Checks the RGBA PNG decoder and encoder against files assembled byte by byte, with stb_image as
 * an independent second reader. A test adjusts a PngLayout, writePng turns it and some source
 * pixels into a file, and the decoder must return those pixels or refuse the file. writePng does
 * not validate the layout, which is how the refusal tests get their broken files. The memory test
 * starts a helper program from the test executable's folder, so that program has to be built
 * there.
 */
#include "render/PngDecoder.h"
#include "render/PngEncoder.h"
#include "render/StbImage.h"

#include "data/FileUtils.h"

#include <libdeflate.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG written by hand, so each test picks the filters, the way the data is
// cut into chunks and the header fields. Filters use PNG's own arithmetic;
// stb_image decoding the result to the source pixels checks the writer.
struct PngLayout {
    int width = 5, height = 4;
    // Must not be empty, because the row number is taken modulo the list's size. {3, 4} gives rows
    // 3, 4, 3, 4.
    std::vector<int> filters{0}; // per row, repeating
    std::size_t idatPiece = 0;   // 0: all data in one IDAT chunk
    // These go into the header only. The pixel data is written as 8-bit RGBA whatever they say.
    std::uint8_t bitDepth = 8, colourType = 6, interlace = 0;
    std::string extraChunk; // a chunk type put before the data, if any
    // The header still claims the full height, so a smaller number makes a file whose data ends
    // early.
    int rowsWritten = -1;   // -1: every row
    bool withEnd = true;
};

Bytes sourcePixels(int w, int h)
{
    Bytes rgba(std::size_t(w) * std::size_t(h) * 4);
    // A fixed pattern, so a failure repeats exactly. Byte 7 is 259 + 11 = 270, then 270 ^ 0xc0 =
    // 462, which is stored as 206 after wrapping to a byte.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = std::uint8_t((i * 37 + (i / 7) * 11) ^ (i % 4 == 3 ? 0xc0 : 0));
    return rgba;
}

void put32(Bytes& out, std::uint32_t v)
{
    // PNG numbers are big-endian: 5 becomes 0, 0, 0, 5. The shift has to be signed so that the
    // loop can end by going below 0.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(Bytes& out, const std::string& type, const Bytes& data)
{
    // The length counts the data alone, while the checksum further down covers the type and the
    // data but not the length.
    put32(out, std::uint32_t(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

int predictor(int filter, int left, int up, int upLeft)
{
    switch (filter) {
    case 1:
        return left;
    case 2:
        return up;
    // The sum is taken in int and can reach 510 before halving; in a byte it would wrap and give a
    // wrong average.
    case 3:
        return (left + up) / 2;
    // Picks the neighbour closest to left + up - upLeft, with ties going to left, then up. For
    // left 10, up 20 and upLeft 15 the estimate is 15, so upLeft is chosen.
    case 4: {
        const int p = left + up - upLeft;
        const int a = std::abs(p - left), b = std::abs(p - up), c = std::abs(p - upLeft);
        return a <= b && a <= c ? left : (b <= c ? up : upLeft);
    }
    // Serves filter 0 and also unknown numbers, so a row marked 5 is stored unfiltered under that
    // number.
    default:
        return 0;
    }
}

Bytes writePng(const PngLayout& layout, const Bytes& rgba)
{
    const std::size_t rowBytes = std::size_t(layout.width) * 4;
    // With 0 rows the loop never reads rgba, so the caller may pass an empty list.
    const int rows = layout.rowsWritten < 0 ? layout.height : layout.rowsWritten;
    Bytes raw;
    for (int y = 0; y < rows; ++y) {
        const int filter = layout.filters[std::size_t(y) % layout.filters.size()];
        raw.push_back(std::uint8_t(filter));
        const std::uint8_t* row = rgba.data() + std::size_t(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
            // picture count as 0, and predictions use source bytes, not filtered ones. The
            // difference wraps modulo 256: a byte of 3 predicted as 10 is stored as 249.
            const int left = i >= 4 ? row[i - 4] : 0;
            const int up = y > 0 ? row[i - rowBytes] : 0;
            const int upLeft = y > 0 && i >= 4 ? row[i - rowBytes - 4] : 0;
            raw.push_back(std::uint8_t(row[i] - predictor(filter, left, up, upLeft)));
        }
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // Sized for the worst case so that compression cannot run out of room; the next line trims it
    // to the length really used.
    Bytes packed(libdeflate_zlib_compress_bound(compressor, raw.size()));
    packed.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(compressor);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, std::uint32_t(layout.width));
    put32(header, std::uint32_t(layout.height));
    // The two zeros are the compression and filter methods, the only values PNG defines for them.
    header.insert(header.end(), {layout.bitDepth, layout.colourType, 0, 0, layout.interlace});
    chunk(out, "IHDR", header);
    if (!layout.extraChunk.empty()) chunk(out, layout.extraChunk, Bytes{1, 2, 3});
    const std::size_t piece = layout.idatPiece == 0 ? packed.size() : layout.idatPiece;
    // The last piece may be shorter: 10 bytes in pieces of 4 give chunks of 4, 4 and 2.
    for (std::size_t at = 0; at < packed.size(); at += piece)
        chunk(out, "IDAT",
              Bytes(packed.begin() + long(at), packed.begin() + long(std::min(packed.size(), at + piece))));
    if (layout.withEnd) chunk(out, "IEND", {});
    return out;
}

Bytes decodeWithStb(const Bytes& file)
{
    // The final argument, 4, makes stb_image return RGBA whatever the file holds. An empty result
    // means that it refused the file.
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return {};
    Bytes copy(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return copy;
}

TEST(PngDecoderTest, DecodesEveryFilterAndChunkingToTheSourcePixels)
{
    const struct {
        const char* name;
        void (*change)(PngLayout&);
    } cases[] = {
        {"unfiltered, as the asset generator writes", [](PngLayout&) {}},
        {"sub", [](PngLayout& s) { s.filters = {1}; }},
        {"up", [](PngLayout& s) { s.filters = {2}; }},
        {"average", [](PngLayout& s) { s.filters = {3}; }},
        {"paeth", [](PngLayout& s) { s.filters = {4}; }},
        {"a different filter on each row",
         [](PngLayout& s) {
             // Nine rows over five filters give 4, 0, 3, 1, 2, 4, 0, 3, 1, so the first row uses
             // Paeth with nothing above it and later rows follow differently filtered ones.
             s.width = 7;
             s.height = 9;
             s.filters = {4, 0, 3, 1, 2};
         }},
        {"data cut into one-byte chunks around an ancillary chunk",
         [](PngLayout& s) {
             s.filters = {3, 4};
             // One byte per chunk splits even the zlib header, so the data must be joined across
             // chunks before it is unpacked.
             s.idatPiece = 1;
             s.extraChunk = "tEXt";
         }},
        {"a single pixel",
         [](PngLayout& s) {
             s.width = 1;
             s.height = 1;
             s.filters = {4};
         }},
    };
    for (const auto& c : cases) {
        PngLayout layout;
        c.change(layout);
        const Bytes source = sourcePixels(layout.width, layout.height);
        const Bytes file = writePng(layout, source);
        // Comes first and stops the test, so that a mistake in the hand-made writer is not
        // mistaken for one in the decoder.
        ASSERT_EQ(decodeWithStb(file), source) << c.name;
        const std::optional<eng::DecodedPng> decoded = eng::PngDecoder::decodeRgba8(file);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->width, layout.width) << c.name;
        EXPECT_EQ(decoded->height, layout.height) << c.name;
        EXPECT_EQ(decoded->rgba, source) << c.name;
    }
}

// What the fast path refuses is left to stb_image, which reads the ordinary
// formats and rejects what is broken: nothing is ever half decoded.
TEST(PngDecoderTest, RefusesWhatIsNotAWholeEightBitRgbaPicture)
{
    const struct {
        const char* name;
        void (*change)(PngLayout&);
    } cases[] = {
        {"RGB without alpha", [](PngLayout& s) { s.colourType = 2; }},
        {"16 bits per channel", [](PngLayout& s) { s.bitDepth = 16; }},
        {"interlaced", [](PngLayout& s) { s.interlace = 1; }},
        {"an unknown chunk a reader must understand", [](PngLayout& s) { s.extraChunk = "CgBI"; }},
        {"rows missing from the data", [](PngLayout& s) { s.rowsWritten = 3; }},
        {"a filter number PNG does not have",
         [](PngLayout& s) {
             // The first row is valid and the bad number appears on the second, so the decoder has
             // to refuse after it has already accepted a row.
             s.filters = {0, 5};
         }},
        {"no end chunk", [](PngLayout& s) { s.withEnd = false; }},
    };
    for (const auto& c : cases) {
        PngLayout layout;
        c.change(layout);
        const Bytes file = writePng(layout, sourcePixels(layout.width, layout.height));
        EXPECT_FALSE(eng::PngDecoder::decodeRgba8(file)) << c.name;
    }

    const Bytes whole = writePng(PngLayout{}, sourcePixels(5, 4));
    // The cuts fall in an empty file, inside the 8-byte signature, inside the header chunk after
    // the width, halfway, and one byte before the end.
    for (const std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(20), whole.size() / 2, whole.size() - 1})
        EXPECT_FALSE(eng::PngDecoder::decodeRgba8(Bytes(whole.begin(), whole.begin() + long(cut)))) << cut;

    Bytes huge = whole;
    // The signature, chunk length and chunk type take 8 + 4 + 4 bytes, so byte 16 is the highest
    // byte of the width.
    huge[16] = 0x7f; // width far beyond any picture of ours
    EXPECT_FALSE(eng::PngDecoder::decodeRgba8(huge));
}

TEST(PngDecoderTest, BothDecodersTakePicturesUpToTheSideCapAndNoLarger)
{
    constexpr int kCap = eng::PngDecoder::kMaxSide;
    // Keeping the other side at 1 reaches the cap with a very small picture.
    const struct {
        int width, height;
        bool taken;
    } cases[] = {{kCap, 1, true}, {1, kCap, true}, {kCap + 1, 1, false}, {1, kCap + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PngLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        const Bytes file = writePng(layout, Bytes(std::size_t(c.width) * std::size_t(c.height) * 4, 0x5a));
        EXPECT_EQ(eng::PngDecoder::decodeRgba8(file).has_value(), c.taken);
        EXPECT_EQ(!decodeWithStb(file).empty(), c.taken);
    }
}

// Started as a process of its own (HostileLoad, beside the test program), so
// that the peak it reports is this file's alone.
long peakGrowthKibLoading(const Bytes& file)
{
    // The process id keeps test programs running at the same time from overwriting each other's
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("claims-" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the helper opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    const std::string command = eng::FileUtils::executableDirectory() + "/HostileLoad png " + path.string();
    FILE* out = ::popen(command.c_str(), "r");
    int loaded = -1;
    long growth = -1;
    if (out != nullptr) {
        // Both numbers must be read; otherwise growth stays or becomes -1, which the caller's
        // check for at least 0 turns into a failure.
        if (std::fscanf(out, "loaded=%d peak_growth_kib=%ld", &loaded, &growth) != 2) growth = -1;
        ::pclose(out);
    }
    std::filesystem::remove(path);
    // The helper must report that the file did not load. A helper that never ran leaves -1 and
    // fails here too.
    EXPECT_EQ(loaded, 0);
    return growth;
}

// A few dozen bytes can claim a picture of any size; what they make the
// readers commit must follow what they hold, not what they claim.
TEST(PngDecoderTest, ATinyFileClaimingAHugePictureCommitsAlmostNothing)
{
    for (const int side : {eng::PngDecoder::kMaxSide, 16384}) {
        SCOPED_TRACE(side);
        PngLayout layout;
        layout.width = side;
        layout.height = side;
        // The header claims side x side pixels but the data holds none. At 16384 the full RGBA
        // picture would take 1 GiB, against the 32 MiB of growth allowed below.
        layout.rowsWritten = 0;
        const Bytes file = writePng(layout, {});
        ASSERT_LT(file.size(), 100u);
        const long growth = peakGrowthKibLoading(file);
        EXPECT_GE(growth, 0);
        EXPECT_LT(growth, 32 * 1024) << "kib";
    }
}

// Screenshots are written by the encoder: the file must read back as the
// very pixels through both decoders.
TEST(PngEncoderTest, WritesPicturesThatDecodeToTheSamePixels)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 4}, std::pair{64, 3}}) {
        const Bytes source = sourcePixels(w, h);
        const Bytes file = eng::PngEncoder::encodeRgba8(w, h, source);
        ASSERT_FALSE(file.empty()) << w << "x" << h;
        EXPECT_EQ(decodeWithStb(file), source) << w << "x" << h;
        const std::optional<eng::DecodedPng> decoded = eng::PngDecoder::decodeRgba8(file);
        ASSERT_TRUE(decoded) << w << "x" << h;
        EXPECT_EQ(decoded->rgba, source) << w << "x" << h;
    }
}

TEST(PngEncoderTest, RefusesPixelListsOfAnotherSizeAndUnwritablePaths)
{
    const Bytes source = sourcePixels(2, 2);
    // Four pixels are 16 bytes, but 3 x 2 needs 24.
    EXPECT_TRUE(eng::PngEncoder::encodeRgba8(3, 2, source).empty());
    // An empty list is the right length for a width of 0, so the refusal must come from the size
    // itself.
    EXPECT_TRUE(eng::PngEncoder::encodeRgba8(0, 4, {}).empty());
    // The pixels fit 2 x 2 this time, which leaves the missing folder as the reason to fail.
    EXPECT_FALSE(eng::PngEncoder::writeFile("/proc/self/no-such-folder/shot.png", 2, 2, source));
}

} // namespace
