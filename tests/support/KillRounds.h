// What the kill tests share (a program killed while it writes a file, over
// and over): how many rounds to run, and the write's left-over temporaries.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace killrounds {

// ASTRO_STORE_KILLS rounds (scripts/store-kill.sh sets it), else 100.
inline int count()
{
    const char* text = std::getenv("ASTRO_STORE_KILLS");
    const int kills = text != nullptr ? std::atoi(text) : 0;
    return kills > 0 ? kills : 100;
}

// Temporary files a write of `fileName` left in `folder` (AtomicFile's names).
inline int temporaryFiles(const std::filesystem::path& folder, const std::string& fileName)
{
    const std::string prefix = fileName + ".tmp-";
    int found = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        found += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return found;
}

} // namespace killrounds
