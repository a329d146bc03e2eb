/*
 * Turns a request body into a typed request, or into a RequestError that says what is wrong. Each
 * parser gets a JSON object from object(), then runs the shared field readers, which use text()
 * for type and length before decoding the hex. The first field that fails ends the parse with its
 * reason. A signature is only decoded here, not verified.
 */
#include "Requests.h"

#include "Encoding.h"
#include "Signing.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace requests {

namespace {

using json = nlohmann::json;

// A JSON object, or nothing (also for a body over the limit or nested
// deeper than a request ever is).
std::optional<json> object(std::string_view body)
{
    if (body.size() > maxBodyBytes) return std::nullopt;
    int depth = 0;
    bool tooDeep = false;
    json parsed = json::parse(
        body.begin(), body.end(),
        [&](int level, json::parse_event_t, json&) {
            depth = level;
            // The flag stays set: after the first level above 4 the callback returns false for the
            // rest of the parse, so later values are dropped instead of stored.
            if (depth > 4) tooDeep = true;
            return !tooDeep;
        },
        false);
    // The false above turns exceptions off, so bad syntax comes back as a discarded value. Valid
    // JSON such as 42 or [] is no object and is refused too.
    if (tooDeep || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// A field that is missing, not a string or too long gives the same nullopt, so callers report one
// reason for all three. The size is in bytes, not characters.
std::optional<std::string> text(const json& body, const char* field, std::size_t maxSize)
{
    const auto it = body.find(field);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const auto& value = it->get_ref<const std::string&>();
    if (value.size() > maxSize) return std::nullopt;
    return value;
}

// The key field as hex and as bytes; false (with `error`) when missing or wrong.
bool readKey(const json& body, std::string& key, std::vector<std::uint8_t>& bytes, RequestError& error)
{
    const auto value = text(body, "key", signing::publicKeyBytes * 2);
    auto decoded = value ? encoding::fromHex(*value, signing::publicKeyBytes) : std::nullopt;
    if (!decoded) {
        error.reason = "key: expected ";
        error.reason += std::to_string(signing::publicKeyBytes * 2);
        error.reason += " hex digits";
        return false;
    }
    key = *value;
    // Folded to lower case so that one key has one spelling: AB and ab stand for the same byte and
    // both become ab.
    for (char& c : key)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    bytes = std::move(*decoded);
    return true;
}

// The ticket is kept as text, in the case it was sent; decoding it only checks that it is hex.
bool readTicket(const json& body, std::string& ticket, RequestError& error)
{
    const auto value = text(body, "ticket", 64);
    if (!value || !encoding::fromHex(*value) || value->empty()) {
        error.reason = "ticket: expected the hex ticket the server issued";
        return false;
    }
    ticket = *value;
    return true;
}

bool readSignature(const json& body, std::vector<std::uint8_t>& signature, RequestError& error)
{
    const auto value = text(body, "signature", signing::signatureBytes * 2);
    auto decoded = value ? encoding::fromHex(*value, signing::signatureBytes) : std::nullopt;
    if (!decoded) {
        error.reason = "signature: expected ";
        error.reason += std::to_string(signing::signatureBytes * 2);
        error.reason += " hex digits";
        return false;
    }
    signature = std::move(*decoded);
    return true;
}

} // namespace

std::variant<TicketRequest, RequestError> parseTicket(std::string_view body)
{
    const auto parsed = object(body);
    if (!parsed) return RequestError{"the body is not a JSON object"};
    TicketRequest request;
    RequestError error;
    if (!readKey(*parsed, request.key, request.publicKey, error)) return error;
    return request;
}

std::variant<NameRequest, RequestError> parseName(std::string_view body)
{
    const auto parsed = object(body);
    if (!parsed) return RequestError{"the body is not a JSON object"};
    NameRequest request;
    RequestError error;
    if (!readKey(*parsed, request.key, request.publicKey, error) || !readTicket(*parsed, request.ticket, error) ||
        !readSignature(*parsed, request.signature, error))
        return error;
    const auto name = text(*parsed, "name", 64);
    if (!name) return RequestError{"name: expected a string"};
    request.name = *name;
    return request;
}

std::variant<SubmitRequest, RequestError> parseSubmit(std::string_view body)
{
    // object() has the same limit but would report an oversized body as not being a JSON object;
    // testing first gives the client the real cause.
    if (body.size() > maxBodyBytes) return RequestError{"the body is larger than a replay can be"};
    const auto parsed = object(body);
    if (!parsed) return RequestError{"the body is not a JSON object"};
    SubmitRequest request;
    RequestError error;
    if (!readKey(*parsed, request.key, request.publicKey, error) || !readTicket(*parsed, request.ticket, error) ||
        !readSignature(*parsed, request.signature, error))
        return error;
    const auto replay = text(*parsed, "replay", maxBodyBytes);
    auto decoded = replay ? encoding::fromBase64(*replay) : std::nullopt;
    if (!decoded || decoded->empty()) return RequestError{"replay: expected the replay file in base64"};
    // The body limit alone does not ensure this: 2097152 / 3 * 4 + 4096 allows 2800296 bytes, and
    // the spare 4096 can hold base64 for a replay slightly over 2097152 bytes.
    if (decoded->size() > maxReplayBytes) return RequestError{"replay: larger than a replay can be"};
    request.replay = std::move(*decoded);
    return request;
}

} // namespace requests
