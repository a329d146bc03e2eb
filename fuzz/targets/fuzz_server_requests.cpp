// The leaderboard server's request bodies on any bytes: each reader either
// refuses with a reason or hands back fields that hold what they promise.
#include "FuzzSupport.h"

#include "Encoding.h"
#include "Requests.h"
#include "Signing.h"

// Hands the same bytes to all three parsers, so each input tests every one of them; a broken
// promise aborts through require.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static makes initialise run once per process, before the first parse, however many
    // inputs follow.
    static const bool ready = (encoding::initialise(), true);
    (void)ready;
    const std::string_view body = fuzz::asText(data, size);

    const auto submit = requests::parseSubmit(body);
    if (const auto* request = std::get_if<SubmitRequest>(&submit)) {
        fuzz::require(request->publicKey.size() == signing::publicKeyBytes);
        fuzz::require(request->signature.size() == signing::signatureBytes);
        fuzz::require(!request->replay.empty() && request->replay.size() <= requests::maxReplayBytes);
        // The key is text with two characters per byte, hence twice the size of the decoded
        // publicKey.
        fuzz::require(!request->ticket.empty() && request->key.size() == signing::publicKeyBytes * 2);
    } else {
        fuzz::require(!std::get<RequestError>(submit).reason.empty());
    }
    const auto name = requests::parseName(body);
    if (const auto* request = std::get_if<NameRequest>(&name))
        fuzz::require(request->publicKey.size() == signing::publicKeyBytes);
    // TicketRequest's key is checked by decoding it here: it must be hex for exactly
    // publicKeyBytes bytes.
    const auto ticket = requests::parseTicket(body);
    if (const auto* request = std::get_if<TicketRequest>(&ticket))
        fuzz::require(encoding::fromHex(request->key, signing::publicKeyBytes).has_value());
    return 0;
}
