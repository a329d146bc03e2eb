/*
 * Builds a PNG in memory and, on request, writes it to disk. The pixels are copied into rows that
 * each start with a filter byte, packed as one zlib stream and wrapped in checksummed chunks.
 * Failure travels as an empty vector, which the file writer checks before it opens the path, so a
 * refused picture leaves an existing file untouched.
 */
#include "render/PngEncoder.h"

#include <libdeflate.h>

#include <fstream>
#include <memory>

namespace eng {

namespace {

// Compression level 6: screenshots are small, flat pictures; higher levels
// take several times longer for a few percent.
constexpr int kCompressionLevel = 6;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Most significant byte first, as PNG stores integers: 800 (0x320) becomes 00 00 03 20.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

// Length, type, data and the checksum over type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    put32(out, std::uint32_t(data.size()));
    // An index, not a pointer, because the inserts below may reallocate the buffer.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt)));
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

std::vector<std::uint8_t> PngEncoder::encodeRgba8(int width, int height, std::span<const std::uint8_t> rgba)
{
    // The sides are checked first, since a negative one would turn huge when cast; the product is
    // taken in size_t so it cannot overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return {};
    // Each row is filter 0 (none) and its pixels.
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * std::size_t(height));
    for (std::size_t y = 0; y < std::size_t(height); ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), rgba.begin() + long(y * rowBytes), rgba.begin() + long((y + 1) * rowBytes));
    }
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> deflater(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!deflater) return {};
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(deflater.get(), rows.size()));
    // A result of 0 means failure and leaves the vector empty, which the next line catches.
    packed.resize(libdeflate_zlib_compress(deflater.get(), rows.data(), rows.size(), packed.data(), packed.size()));
    if (packed.empty()) return {};

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    // 8 bits per channel, RGBA, standard compression and filters, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    return file;
}

bool PngEncoder::writeFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba)
{
    const std::vector<std::uint8_t> file = encodeRgba8(width, height, rgba);
    if (file.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Closing flushes buffered bytes, so a late write error shows only after it; a failed open
    // also leaves the fail state set.
    out.close();
    return !out.fail();
}

} // namespace eng
