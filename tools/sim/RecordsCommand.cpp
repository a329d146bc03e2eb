/*
 * Implements the "records" command. runRecordsCommand() reads the options, settles on a data
 * folder, loads the records from it and prints them through toJson() or printText(). Both walk the
 * same games, levels and achievements, so a field added to one may be wanted in the other. The
 * exit status is 0 on success, 1 when there is no data folder and 2 for a usage error.
 */
#include "RecordsCommand.h"

#include "app/GameIdentity.h"
#include "manager/GameRules.h"
#include "records/Achievements.h"
#include "records/RecordsFile.h"

#include "data/UserStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage = "usage: astrorescue-sim records [--store DIR] [--json]\n";

// m:ss.hh of a clear in 1/60 s steps; "-" when none was timed.
std::string clearTime(int frames)
{
    if (frames <= 0) return "-";
    // Widened before the multiplication so that a large count does not overflow, then rounded
    // down. 3725 steps give 6208 hundredths, printed as 1:02.08.
    const int hundredths = int((long long)frames * 100 / 60);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

nlohmann::json toJson(const Records& records)
{
    nlohmann::json out;
    out["player"] = records.playerName();
    // Set explicitly, because an untouched value would print as null; with no games this prints
    // [].
    out["games"] = nlohmann::json::array();
    for (const GameRecord& g : records.games()) {
        out["games"].push_back({{"name", g.name},
                                {"score", g.score},
                                {"level", std::to_string(g.area) + "-" + std::to_string(g.level)},
                                {"stars", g.stars},
                                {"date", g.date},
                                {"ending", g.ending},
                                {"replay", g.replay}});
    }
    out["levels"] = nlohmann::json::array();
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            // The pointer is dereferenced unchecked, so the loops must keep to areas and levels
            // the records cover, both counted from 1.
            const LevelBest& best = *records.level(area, level);
            // No stars stands for no recorded clear. Such a level is left out here, while the text
            // output keeps its row and shows "-".
            if (best.bestStars == 0) continue;
            out["levels"].push_back({{"level", std::to_string(area) + "-" + std::to_string(level)},
                                     {"score", best.bestScore},
                                     {"stars", best.bestStars},
                                     {"frames", best.fastestFrames},
                                     {"date", best.date},
                                     {"replay", best.replay}});
        }
    }
    out["achievements"] = nlohmann::json::array();
    for (const AchievementInfo& info : Achievements::all()) {
        // Null for an achievement still locked. It is listed all the same, with an empty date, so
        // a reader sees every id.
        const AchievementRecord* unlocked = records.achievement(info.id);
        out["achievements"].push_back({{"id", info.id},
                                       {"unlocked", unlocked != nullptr},
                                       {"date", unlocked != nullptr ? unlocked->date : std::string()}});
    }
    return out;
}

void printText(const Records& records, const std::string& folder)
{
    std::printf("Records in %s (player %s)\n\nHigh scores\n", folder.c_str(), records.playerName().c_str());
    if (records.games().empty()) std::printf("  (none yet)\n");
    int place = 1;
    for (const GameRecord& g : records.games()) {
        // The places follow the order of records.games(); nothing is sorted here.
        std::printf("  %2d. %-12s %10lld  %d-%d  %2d stars  %s%s\n", place++, g.name.c_str(), g.score, g.area, g.level,
                    g.stars, g.date.c_str(), g.ending ? "  ending" : "");
    }
    std::printf("\nLevels (best score, stars, shortest clear)\n");
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            const LevelBest& best = *records.level(area, level);
            if (best.bestStars == 0) {
                std::printf("  %d-%d  -\n", area, level);
                continue;
            }
            std::printf("  %d-%d  %10lld  %d  %s\n", area, level, best.bestScore, best.bestStars,
                        clearTime(best.fastestFrames).c_str());
        }
    }
    std::printf("\nAchievements\n");
    for (const AchievementInfo& info : Achievements::all()) {
        const AchievementRecord* unlocked = records.achievement(info.id);
        // The id goes to printf as it is, so it has to be a C string.
        std::printf("  %-20s %s\n", info.id, unlocked != nullptr ? unlocked->date.c_str() : "locked");
    }
}

} // namespace

int runRecordsCommand(const std::vector<std::string>& args)
{
    std::string folder;
    bool json = false;
    // Starts at 1 because args[0] is the command's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--store" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            // Help ends the command at once, without a look at the arguments after it or at the
            // folder.
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "astrorescue-sim: "
                      << (args[i] == "--store" ? "missing value for --store" : "unexpected argument: " + args[i])
                      << "\n"
                      << kUsage;
            return 2;
        }
    }
    // An empty --store value counts as none given and also selects the default folder.
    if (folder.empty()) folder = eng::UserStore::defaultDirectory(gameIdentity().programName);
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    // The folder is empty here only if no default was found.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        std::cerr << "astrorescue-sim: no data folder " << (folder.empty() ? "known" : folder) << "\n";
        return 1;
    }
    // Reading sets a damaged file aside, as the game would.
    const Records records = RecordsFile(folder).load();
    if (json) {
        // dump() without an indent keeps the whole object on one line.
        std::cout << toJson(records).dump() << "\n";
    } else {
        printText(records, folder);
    }
    return 0;
}
