/*
 * Builds the byte strings that clients sign, and wraps libsodium's detached Ed25519 signatures
 * around them. Signer and checker must build the message with the same function from the same
 * ticket and content, since a single differing byte makes verify() fail.
 */
#include "Signing.h"

#include <sodium.h>

namespace signing {

namespace {

// For a name, ticket "ab" and name "Bo" give the 16 tag bytes, 0, a, b, 0, B, o: 22 bytes in all.
std::vector<std::uint8_t> tagged(std::string_view tag, std::string_view ticket, std::span<const std::uint8_t> body)
{
    // The tag keeps a name signature from passing for a submission's; the
    // zero bytes keep the fields apart.
    std::vector<std::uint8_t> message(tag.begin(), tag.end());
    message.push_back(0);
    message.insert(message.end(), ticket.begin(), ticket.end());
    message.push_back(0);
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

} // namespace

KeyPair generate()
{
    KeyPair pair{std::vector<std::uint8_t>(publicKeyBytes), std::vector<std::uint8_t>(secretKeyBytes)};
    crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data());
    return pair;
}

std::vector<std::uint8_t> nameMessage(std::string_view ticket, std::string_view name)
{
    return tagged("astrorescue-name", ticket,
                  std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

std::vector<std::uint8_t> submissionMessage(std::string_view ticket, std::span<const std::uint8_t> replay)
{
    return tagged("astrorescue-run", ticket, replay);
}

std::vector<std::uint8_t> sign(std::span<const std::uint8_t> secretKey, std::span<const std::uint8_t> message)
{
    std::vector<std::uint8_t> signature(signatureBytes);
    // A key of the wrong size yields an empty signature, which verify() refuses by its length.
    if (secretKey.size() != secretKeyBytes) return {};
    crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), secretKey.data());
    return signature;
}

bool verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
            std::span<const std::uint8_t> signature)
{
    // libsodium gets bare pointers and reads fixed lengths from them, so shorter spans must be
    // turned away before the call.
    if (publicKey.size() != publicKeyBytes || signature.size() != signatureBytes) return false;
    return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), publicKey.data()) == 0;
}

} // namespace signing
