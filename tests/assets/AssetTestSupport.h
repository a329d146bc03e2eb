// Shared by the asset checks: what the game's sources use, scanned once
// per run, and the sheets of both languages, read once.
#pragma once

#include "AssetFolder.h"
#include "SourceScanner.h"

namespace assetcheck {

inline const SourceUses& gameSourceUses()
{
    static const SourceUses uses = [] {
        SourceUses u;
        u.scanTree(sourceDir());
        return u;
    }();
    return uses;
}

inline const Sheet& sheet(const std::string& language)
{
    static const Sheet en = readSheet("en"), ja = readSheet("ja");
    return language == "ja" ? ja : en;
}

inline bool inBothSheets(const std::string& frame)
{
    return sheet("en").frames.count(frame) != 0 && sheet("ja").frames.count(frame) != 0;
}

} // namespace assetcheck
