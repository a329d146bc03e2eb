// Ed25519 identities: what a client signs for each request and how the server
// checks it. A signature binds the server-issued ticket, so a captured request
// cannot be sent again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace signing {

inline constexpr std::size_t publicKeyBytes = 32;
inline constexpr std::size_t secretKeyBytes = 64;
inline constexpr std::size_t signatureBytes = 64;

struct KeyPair {
    std::vector<std::uint8_t> publicKey;
    std::vector<std::uint8_t> secretKey;
};

KeyPair generate();

// The bytes signed to take or change a name, and to submit a replay.
std::vector<std::uint8_t> nameMessage(std::string_view ticket, std::string_view name);
std::vector<std::uint8_t> submissionMessage(std::string_view ticket, std::span<const std::uint8_t> replay);

std::vector<std::uint8_t> sign(std::span<const std::uint8_t> secretKey, std::span<const std::uint8_t> message);
bool verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
            std::span<const std::uint8_t> signature);

} // namespace signing
