/*
 * Builds the two asset folders from the executable's own directory, resolving the ".." as text, so
 * neither folder needs to exist.
 */
#include "platform/AssetSearchPaths.h"

#include "data/FileUtils.h"

#include <filesystem>

namespace eng {

std::vector<std::string> assetSearchPaths(const AppIdentity& identity)
{
    const std::filesystem::path exe(FileUtils::executableDirectory());
    return {(exe / ".." / "assets").lexically_normal().string(),
            (exe / ".." / "share" / identity.programName).lexically_normal().string()};
}

} // namespace eng
