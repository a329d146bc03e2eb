// The names under which the game keeps its settings and progress in the
// store. Saves written by every earlier version use these names, so they
// never change. Settings and Progress read and write them through typed
// accessors; GameApplication writes their first-start values.
#pragma once

#include <string>

namespace storekeys {

inline constexpr const char* kInitialized = "Initialized";

// Progress: the restart point, whether a game is in progress, the per-level flags.
inline constexpr const char* kRestoreArea = "RestoreAreaA";
inline constexpr const char* kRestoreLevel = "RestoreAreaB";
inline constexpr const char* kRestoreScore = "RestoreScore";
inline constexpr const char* kRestoreLives = "RestoreLives";
inline constexpr const char* kGameOver = "GameOver";
inline constexpr const char* kLevelDeath = "CurrentAreaDeath";
inline constexpr const char* kLevelSavedAll = "CurrentAreaSavedAll";
inline constexpr const char* kLevelCompleted = "CurrentAreaCompleted";
inline constexpr const char* kLevelCode = "CurrentAreaKonamiCode";

// Settings: the switches, the level select's page, the music last started.
inline constexpr const char* kSoundsEnabled = "SoundsEnabled";
inline constexpr const char* kMusicEnabled = "MusicEnabled";
inline constexpr const char* kLevelSelectPage = "LevelSelectPage";
inline constexpr const char* kCurrentTrack = "CurrentBGM";
inline constexpr const char* kPreviousTrack = "PreviousBGM";

// The star rating of one level: "Area<area>-<level>", e.g. "Area3-2".
inline std::string stars(int area, int level)
{
    // Appended piece by piece: GCC 12 warns falsely on a "literal" + string chain at -O3.
    std::string key = "Area";
    key += std::to_string(area);
    key += '-';
    key += std::to_string(level);
    return key;
}

} // namespace storekeys
