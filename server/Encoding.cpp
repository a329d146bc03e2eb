/*
 * Turns bytes into hex or base64 text and back through libsodium, and builds the hash and the
 * random text on top of hex. The encoders size their buffer for the terminating NUL libsodium
 * writes, then drop it. The decoders accept a text only as a whole and otherwise return nothing.
 */
#include "Encoding.h"

#include <sodium.h>

#include <stdexcept>

namespace encoding {

void initialise()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string hex(std::span<const std::uint8_t> bytes)
{
    // libsodium takes no null pointer, which an empty span may hold.
    if (bytes.empty()) return {};
    // Two digits a byte and the NUL: 32 bytes need 65 characters, and 64 remain after pop_back.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text, std::size_t size)
{
    if (text.size() % 2 != 0 || (size != 0 && text.size() != size * 2)) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> bytes(text.size() / 2);
    std::size_t written = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first character that is not hex without
    // reporting failure, so the count and the end position must be checked as well.
    if (sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &written, &end) != 0 ||
        written != bytes.size() || end != text.data() + text.size())
        return std::nullopt;
    return bytes;
}

std::string base64(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) return {};
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text)
{
    // Room for three bytes per group of four characters, and three more for a group cut short: 8
    // characters give 9, of which at most 6 are used.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t written = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &written, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(written);
    return bytes;
}

std::string hash(std::span<const std::uint8_t> bytes)
{
    std::uint8_t digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    return hex(digest);
}

std::string randomHex(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes);
}

} // namespace encoding
