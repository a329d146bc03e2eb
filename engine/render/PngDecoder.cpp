#include "render/PngDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kBytesPerPixel = 4;
// Deflate never writes more than 1032 bytes per byte it reads (a 258-byte
// match in two bits), plus a little for a stream's ends. A picture bigger
// than its data can fill is refused before anything is allocated for it, so
// what a file makes the decoder commit grows with what the file holds.
constexpr std::size_t kMostInflatedPerByte = 1032;
constexpr std::size_t kInflateSlack = 1024;

std::uint32_t bigEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

std::uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Reverses one row's filter in place; `up` is the row above, already
// reconstructed (null for the first row, which filters against zeros).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* up, std::size_t bytes)
{
    constexpr std::size_t b = kBytesPerPixel;
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = b; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + row[i - b]);
        return true;
    case 2:
        if (up != nullptr)
            for (std::size_t i = 0; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= b ? row[i - b] : 0;
            const int above = up != nullptr ? up[i] : 0;
            row[i] = std::uint8_t(row[i] + (left + above) / 2);
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= b ? row[i - b] : 0;
            const int above = up != nullptr ? up[i] : 0;
            const int aboveLeft = up != nullptr && i >= b ? up[i - b] : 0;
            row[i] = std::uint8_t(row[i] + paeth(left, above, aboveLeft));
        }
        return true;
    default:
        return false;
    }
}

// Maps every page of a new, large buffer in one call. Touching a sprite
// sheet's 12 MB page by page costs thousands of page faults, which took more
// time than inflating the picture; where the system allows, the buffer's
// whole 2 MiB blocks are asked for as huge pages first, so mapping it takes
// a few faults instead of thousands. Where the calls are missing they do
// nothing; the pages then fault in as they are written.
void mapPagesAhead(std::uint8_t* data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const auto within = [data, bytes](std::uintptr_t unit, std::uintptr_t& begin, std::uintptr_t& end) {
        begin = (std::uintptr_t(data) + unit - 1) / unit * unit;
        end = (std::uintptr_t(data) + bytes) / unit * unit;
        return end > begin;
    };
    std::uintptr_t begin = 0, end = 0;
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (within(kHugePage, begin, end)) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    if (within(std::uintptr_t(::sysconf(_SC_PAGESIZE)), begin, end)) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

std::optional<DecodedPng> PngDecoder::decodeRgba8(std::span<const std::uint8_t> file)
{
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return std::nullopt;
    }
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = kSignature.size(); !ended;) {
        // Length, type, data, checksum.
        if (file.size() - at < 12) return std::nullopt;
        const std::uint32_t length = bigEndian(&file[at]);
        const std::uint8_t* type = &file[at + 4];
        if (length > file.size() - at - 12) return std::nullopt;
        const std::uint8_t* data = &file[at + 8];
        const bool first = at == kSignature.size();
        if (first != isType(type, "IHDR")) return std::nullopt;
        if (first) {
            // 8 bits per channel, colour type 6 (RGBA), standard compression
            // and filters, no interlacing.
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return std::nullopt;
            }
            width = bigEndian(data);
            height = bigEndian(data + 4);
            if (width == 0 || height == 0 || width > std::uint32_t(kMaxSide) || height > std::uint32_t(kMaxSide)) {
                return std::nullopt;
            }
        } else if (isType(type, "IDAT")) {
            compressed.insert(compressed.end(), data, data + length);
        } else if (isType(type, "IEND")) {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            // Any other chunk a reader must understand: not one of ours.
            return std::nullopt;
        }
        at += 12 + std::size_t(length);
    }

    // Each row is its filter byte and its pixels; the rows move down over
    // the filter bytes as they are reconstructed, so the buffer ends as the
    // picture itself.
    const std::size_t rowBytes = std::size_t(width) * kBytesPerPixel;
    const std::size_t stride = rowBytes + 1;
    if (stride * height > compressed.size() * kMostInflatedPerByte + kInflateSlack) return std::nullopt;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(stride * height);
    mapPagesAhead(pixels.data(), stride * height);
    pixels.resize(stride * height);
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), pixels.data(),
                                                pixels.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t filter = pixels[y * stride];
        std::uint8_t* row = pixels.data() + y * rowBytes;
        std::memmove(row, pixels.data() + y * stride + 1, rowBytes);
        if (!unfilter(filter, row, y == 0 ? nullptr : row - rowBytes, rowBytes)) return std::nullopt;
    }
    pixels.resize(rowBytes * height);
    return DecodedPng{int(width), int(height), std::move(pixels)};
}

} // namespace eng
