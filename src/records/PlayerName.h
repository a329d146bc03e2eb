// The name entered with the player's records: 3 to 12 characters, each a
// capital letter, a digit, a space or a dash, neither starting nor ending
// with a space. Until the player gives one, entries go in as "PILOT".
#pragma once

#include <string>
#include <string_view>

class PlayerName {
  public:
    static constexpr const char* kDefault = "PILOT";
    static constexpr std::size_t kMinLength = 3;
    static constexpr std::size_t kMaxLength = 12;

    // Why a name is refused; Accepted when it follows the rules.
    enum class Verdict { Accepted, TooShort, TooLong, BadCharacter, EdgeSpace };
    [[nodiscard]] static Verdict check(std::string_view name);
    [[nodiscard]] static bool allowed(char c);
    // The name to keep for one read from a file: itself if it follows the
    // rules, otherwise the default.
    [[nodiscard]] static std::string orDefault(std::string_view name);
};
