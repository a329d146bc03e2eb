// Hex and base64 text for keys, signatures and replays in JSON bodies, and
// the hash that names a replay. All on libsodium.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace encoding {

// Call once before anything else here (safe to call again).
void initialise();

std::string hex(std::span<const std::uint8_t> bytes);
// Nothing unless `text` is exactly `size` bytes of hex (any size when 0).
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text, std::size_t size = 0);

std::string base64(std::span<const std::uint8_t> bytes);
// Nothing unless `text` is standard base64 with padding.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text);

// SHA-256, as hex.
std::string hash(std::span<const std::uint8_t> bytes);

// `count` random bytes as hex: ticket nonces.
std::string randomHex(std::size_t count);

} // namespace encoding
