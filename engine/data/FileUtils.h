// Finds data files by name in the search folders (the build tree's asset
// output, then the installed share folder; the platform sets them).
// A name is never allowed to climb out of a search folder ("..", absolute).
// A music name ending ".mp4" also matches the shipped ".ogg" of the same stem.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
  public:
    static FileUtils& instance();
    void setSearchPaths(std::vector<std::string> folders);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return folders_; }
    // Empty when not found.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> readText(const std::string& name) const;
    // The folder holding the running executable.
    static std::string executableDirectory();

  private:
    std::vector<std::string> folders_;
};

} // namespace eng
