// The JSON bodies of the API: each malformed or oversized body is refused
// with a reason, and a good one is read whole.
#include "Requests.h"
#include "Encoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Hex takes two digits per byte, so 64 digits decode to the 32 bytes of a public key and 128
// digits to the 64 bytes of a signature.
const std::string key(64, 'a');
const std::string signature(128, 'b');

// The replay text goes in unchanged, so callers pass base64 for a good body or anything else for a
// bad one.
std::string submitBody(const std::string& replay)
{
    return nlohmann::json{{"key", key}, {"ticket", "00ff"}, {"signature", signature}, {"replay", replay}}.dump();
}

TEST(RequestsTest, AGoodSubmissionIsReadWholeAndClaimedNumbersAreIgnored)
{
    encoding::initialise();
    // "AAEC" is base64 for the bytes 0, 1, 2, which the last check compares.
    auto body = nlohmann::json::parse(submitBody("AAEC"));
    body["score"] = 99999999;
    const auto parsed = requests::parseSubmit(body.dump());
    // The message is evaluated only on failure, so std::get<RequestError> does not throw on a good
    // parse.
    ASSERT_TRUE(std::holds_alternative<SubmitRequest>(parsed)) << std::get<RequestError>(parsed).reason;
    const auto& request = std::get<SubmitRequest>(parsed);
    EXPECT_EQ(request.key, key);
    EXPECT_EQ(request.publicKey.size(), 32u);
    EXPECT_EQ(request.signature.size(), 64u);
    EXPECT_EQ(request.replay, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST(RequestsTest, MalformedSubmissionsAreRefused)
{
    encoding::initialise();
    // One byte over the limit is enough to be refused.
    const std::string huge(requests::maxBodyBytes + 1, ' ');
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // Bodies about one field keep the other three well formed, so that field alone can cause the
    // refusal.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"not JSON", "replay=abc"},
        {"an array", "[1,2]"},
        {"nested deeper than a request", "{\"a\":" + deep + "}"},
        {"larger than any replay", huge},
        {"no replay", nlohmann::json{{"key", key}, {"ticket", "00ff"}, {"signature", signature}}.dump()},
        {"replay not base64", submitBody("not base64!")},
        {"replay empty", submitBody("")},
        {"key too short",
         nlohmann::json{{"key", "abcd"}, {"ticket", "00ff"}, {"signature", signature}, {"replay", "AAEC"}}.dump()},
        {"key not hex",
         nlohmann::json{{"key", std::string(64, 'z')}, {"ticket", "00ff"}, {"signature", signature}, {"replay", "AAEC"}}
             .dump()},
        {"key a number",
         nlohmann::json{{"key", 5}, {"ticket", "00ff"}, {"signature", signature}, {"replay", "AAEC"}}.dump()},
        {"ticket missing", nlohmann::json{{"key", key}, {"signature", signature}, {"replay", "AAEC"}}.dump()},
        {"ticket empty",
         nlohmann::json{{"key", key}, {"ticket", ""}, {"signature", signature}, {"replay", "AAEC"}}.dump()},
        {"signature short",
         nlohmann::json{{"key", key}, {"ticket", "00ff"}, {"signature", "abcd"}, {"replay", "AAEC"}}.dump()},
    };
    for (const auto& [what, body] : cases) {
        const auto parsed = requests::parseSubmit(body);
        // This must be an ASSERT: on any other alternative, the std::get below would throw instead
        // of naming the case.
        ASSERT_TRUE(std::holds_alternative<RequestError>(parsed)) << what;
        EXPECT_FALSE(std::get<RequestError>(parsed).reason.empty()) << what;
    }
}

TEST(RequestsTest, ANameRequestNeedsEveryField)
{
    encoding::initialise();
    // The complete body has to pass first; otherwise the refusals below would prove nothing about
    // the erased field.
    const nlohmann::json good{{"key", key}, {"ticket", "00ff"}, {"signature", signature}, {"name", "Ada"}};
    ASSERT_TRUE(std::holds_alternative<NameRequest>(requests::parseName(good.dump())));
    for (const char* field : {"key", "ticket", "signature", "name"}) {
        // A fresh copy per round means exactly one field is missing each time.
        auto body = good;
        body.erase(field);
        EXPECT_TRUE(std::holds_alternative<RequestError>(requests::parseName(body.dump()))) << field;
    }
    EXPECT_TRUE(std::holds_alternative<RequestError>(requests::parseTicket("{\"key\":\"\"}")));
}

} // namespace
