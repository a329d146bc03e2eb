/*
 * Holds a fixed table of achievements and looks entries up by identifier; callers get views and
 * pointers into that one constant table, so they stay valid for the whole run and nothing needs
 * freeing.
 */
#include "records/Achievements.h"

namespace {

constexpr AchievementInfo kAchievements[] = {
    {"grp.ROOKIE", "Achv-Rookie.png", "Achv-Rookie-Info.png"},
    {"grp.SPACE_JOCKEY", "Achv-Jockey.png", "Achv-Jockey-Info.png"},
    {"grp.PERFECTIONIST", "Achv-Perfect.png", "Achv-Perfect-Info.png"},
    {"grp.AREA1_CLEARED", "Achv-Area1.png", "Achv-Area1-Info.png"},
    {"grp.AREA2_CLEARED", "Achv-Area2.png", "Achv-Area2-Info.png"},
    {"grp.AREA3_CLEARED", "Achv-Area3.png", "Achv-Area3-Info.png"},
    {"grp.AREA4_CLEARED", "Achv-Area4.png", "Achv-Area4-Info.png"},
    {"grp.AREA5_CLEARED", "Achv-Area5.png", "Achv-Area5-Info.png"},
    {"grp.AREA6_CLEARED", "Achv-Area6.png", "Achv-Area6-Info.png"},
    {"grp.AREA7_CLEARED", "Achv-Area7.png", "Achv-Area7-Info.png"},
    {"grp.AREA8_CLEARED", "Achv-Area8.png", "Achv-Area8-Info.png"},
};

} // namespace

std::span<const AchievementInfo> Achievements::all() { return kAchievements; }

const AchievementInfo* Achievements::find(std::string_view id)
{
    for (const AchievementInfo& info : kAchievements) {
        // A string_view compares the characters, not the pointers, so the match is exact and
        // case-sensitive: "grp.rookie" finds nothing and falls through to null.
        if (id == info.id) return &info;
    }
    return nullptr;
}
