#include "data/UserStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.plist";
constexpr const char* kAppFolder = "astrorescue";
constexpr const char* kCorruptSuffix = ".corrupt";
// Temporary files of a flush: "settings.plist.tmp-" plus six random characters.
constexpr const char* kTempInfix = ".tmp-";

std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

UserStore& UserStore::instance()
{
    static UserStore store;
    return store;
}

UserStore::UserStore() = default;

std::string UserStore::defaultDirectory()
{
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / kAppFolder).string();
    }
    const std::string home = homeDirectory();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / kAppFolder).string();
}

void UserStore::openAt(const std::string& folder)
{
    path_ = folder.empty() ? std::string() : (fs::path(folder) / kFileName).string();
    load();
}

void UserStore::load()
{
    values_ = PlistValue::makeDictionary();
    dirty_ = false;
    if (path_.empty()) return;
    removeLeftoverTemporaries();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path_, error))) return;
    PlistValue root = PlistValue::readFile(path_);
    if (root.isDictionary()) {
        values_ = std::move(root);
        return;
    }
    // Keep the broken file for inspection; the next flush writes a fresh one.
    fs::rename(path_, path_ + kCorruptSuffix, error);
}

// A flush that was cut short leaves its temporary file behind; the real file
// is still the old one, so the left-over is only litter.
void UserStore::removeLeftoverTemporaries() const
{
    const fs::path file(path_);
    const std::string prefix = file.filename().string() + kTempInfix;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

bool UserStore::getBool(const std::string& key) const { return values_[key].asBool(); }

int UserStore::getInt(const std::string& key) const
{
    return int(std::clamp<std::int64_t>(values_[key].asInt(), INT_MIN, INT_MAX));
}

std::string UserStore::getString(const std::string& key) const { return values_[key].asString(); }

bool UserStore::hasKey(const std::string& key) const { return values_.contains(key); }

void UserStore::setBool(const std::string& key, bool value) { store(key, PlistValue::makeBoolean(value)); }

void UserStore::setInt(const std::string& key, int value) { store(key, PlistValue::makeInteger(value)); }

void UserStore::setString(const std::string& key, const std::string& value)
{
    store(key, PlistValue::makeString(value));
}

void UserStore::store(const std::string& key, PlistValue value)
{
    values_.set(key, std::move(value));
    dirty_ = true;
}

// Temporary file in the same folder (so the rename cannot cross file
// systems), written and synced in full, then renamed over the old file: a
// crash at any point leaves either the old or the new file whole.
bool UserStore::flush()
{
    if (path_.empty()) return false;
    std::error_code error;
    if (!dirty_ && fs::is_regular_file(path_, error)) return true;
    const fs::path folder = fs::path(path_).parent_path();
    fs::create_directories(folder, error);
    if (error) return false;

    std::string temp = path_ + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = writeAll(fd, values_.toXml()) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    dirty_ = false;
    return true;
}

} // namespace eng
