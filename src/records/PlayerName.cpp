/*
 * Checks a name against the rules in a fixed order and reports the first one broken, or swaps a
 * refused name for the default.
 */
#include "records/PlayerName.h"

bool PlayerName::allowed(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'; }

PlayerName::Verdict PlayerName::check(std::string_view name)
{
    // Testing the length first guarantees that front() and back() below have a character to read.
    if (name.size() < kMinLength) return Verdict::TooShort;
    if (name.size() > kMaxLength) return Verdict::TooLong;
    for (const char c : name) {
        if (!allowed(c)) return Verdict::BadCharacter;
    }
    // A name of spaces at either end would look shorter than it counts.
    if (name.front() == ' ' || name.back() == ' ') return Verdict::EdgeSpace;
    return Verdict::Accepted;
}

std::string PlayerName::orDefault(std::string_view name)
{
    return check(name) == Verdict::Accepted ? std::string(name) : std::string(kDefault);
}
