// The eleven achievements the level-complete tally hands over: their
// identifiers, in the order the Records screen lists them, and the pictures
// of their titles and one-line descriptions (per language, in the sheets).
#pragma once

#include <span>
#include <string_view>

struct AchievementInfo {
    const char* id;          // as the tally hands it over: "grp.ROOKIE"
    const char* title;       // picture of its title
    const char* description; // picture of its one-line description
};

class Achievements {
  public:
    [[nodiscard]] static std::span<const AchievementInfo> all();
    // Null for an identifier the game does not hand over.
    [[nodiscard]] static const AchievementInfo* find(std::string_view id);
};
