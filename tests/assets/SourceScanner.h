// Finds what the game's code asks of the assets: picture names in string
// literals (plain, or printf families such as "Fuel-%i.png"), the
// animations it loads by list and name, the sound keys it plays and the
// music files it starts.
#pragma once

#include "AssetFolder.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace assetcheck {

struct SourceUses {
    std::set<std::string> pictures;                           // plain frame names
    std::set<std::string> families;                           // names holding a %i / %d
    std::set<std::pair<std::string, std::string>> animations; // (list, animation)
    std::set<std::string> catalogueAnimations;                // loadAnimation("...")
    std::set<std::string> soundKeys;                          // "SFX_..."
    std::set<std::string> music;                              // "*.mp4"

    void scan(const std::string& code)
    {
        static const std::regex png(R"re("([A-Za-z0-9_%\-]+\.png)")re");
        static const std::regex anim(R"re(loadPlistForAnimationWithName\s*\(\s*"([^"]+)"\s*,\s*"([^"]+)"\s*\))re");
        static const std::regex catalogue(R"re(loadAnimation\s*\(\s*"([^"]+)"\s*\))re");
        static const std::regex sfx(R"re("(SFX_[A-Z0-9_]+)")re");
        static const std::regex mp4(R"re("([A-Za-z0-9_\-]+\.mp4)")re");
        for (std::sregex_iterator it(code.begin(), code.end(), png), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (name.find("%s") != std::string::npos) continue; // "%s%s.png": the animation loader's own format
            (name.find('%') == std::string::npos ? pictures : families).insert(name);
        }
        for (std::sregex_iterator it(code.begin(), code.end(), anim), end; it != end; ++it)
            animations.insert({(*it)[2], (*it)[1]});
        for (std::sregex_iterator it(code.begin(), code.end(), catalogue), end; it != end; ++it)
            catalogueAnimations.insert((*it)[1]);
        for (std::sregex_iterator it(code.begin(), code.end(), sfx), end; it != end; ++it)
            soundKeys.insert((*it)[1]);
        for (std::sregex_iterator it(code.begin(), code.end(), mp4), end; it != end; ++it)
            music.insert((*it)[1]);
    }

    // Every .cpp and .h below root; nothing when root does not exist yet.
    void scanTree(const std::filesystem::path& root)
    {
        if (!std::filesystem::exists(root)) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) scan(readFile(entry.path()));
        }
    }
};

} // namespace assetcheck
