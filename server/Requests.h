// The JSON bodies clients send, read and checked in one place: a body that
// is not exactly what is expected is refused with a reason, never half read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct TicketRequest {
    std::string key; // hex of the public key
    std::vector<std::uint8_t> publicKey;
};

struct NameRequest {
    std::string key;
    std::vector<std::uint8_t> publicKey;
    std::string name;
    std::string ticket;
    std::vector<std::uint8_t> signature;
};

struct SubmitRequest {
    std::string key;
    std::vector<std::uint8_t> publicKey;
    std::string ticket;
    std::vector<std::uint8_t> replay;
    std::vector<std::uint8_t> signature;
};

struct RequestError {
    std::string reason;
};

namespace requests {

// A decoded replay larger than this is refused before anything else.
inline constexpr std::size_t maxReplayBytes = 2 * 1024 * 1024;
// The largest body: a maximal replay in base64 and the fields around it.
inline constexpr std::size_t maxBodyBytes = maxReplayBytes / 3 * 4 + 4096;

std::variant<TicketRequest, RequestError> parseTicket(std::string_view body);
std::variant<NameRequest, RequestError> parseName(std::string_view body);
// Fields the server does not read (a score the client claims) are ignored:
// the listed numbers come from the replay alone.
std::variant<SubmitRequest, RequestError> parseSubmit(std::string_view body);

} // namespace requests
