#include "data/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMusicAsked = ".mp4";
constexpr std::string_view kMusicShipped = ".ogg";

// Relative, with no ".." component and no NUL: it stays inside any folder it
// is appended to.
bool staysInside(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string findIn(const std::vector<std::string>& folders, const std::string& name)
{
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const fs::path candidate = fs::path(folder) / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) { folders_ = std::move(folders); }

// The name as asked wins in every folder before the music fallback is tried.
std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (!staysInside(name)) return {};
    std::string found = findIn(folders_, name);
    if (found.empty() && endsWith(name, kMusicAsked)) {
        const std::string shipped = name.substr(0, name.size() - kMusicAsked.size()) + std::string(kMusicShipped);
        found = findIn(folders_, shipped);
    }
    return found;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// "." when /proc is not there, so paths built on it stay relative instead of
// pointing at the root folder.
std::string FileUtils::executableDirectory()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty() || !exe.has_parent_path()) return ".";
    return exe.parent_path().string();
}

} // namespace eng
