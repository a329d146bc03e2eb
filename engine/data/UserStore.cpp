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
constexpr const char* kCorruptSuffix = ".corrupt";
// Broken files set aside: the newest under ".corrupt", older ones under
// ".corrupt.1" and ".corrupt.2"; a fourth drops the oldest.
constexpr int kCorruptKept = 3;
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

std::string corruptName(const std::string& path, int age)
{
    std::string name = path + kCorruptSuffix;
    if (age > 0) name.append(".").append(std::to_string(age));
    return name;
}

// Moves a broken store file aside for inspection, shifting the earlier ones
// by one name so that the last kCorruptKept are kept.
void setAsideCorrupt(const std::string& path)
{
    std::error_code ignored;
    for (int age = kCorruptKept - 1; age > 0; --age) {
        const std::string older = corruptName(path, age - 1);
        if (fs::exists(fs::symlink_status(older, ignored))) fs::rename(older, corruptName(path, age), ignored);
    }
    fs::rename(path, corruptName(path, 0), ignored);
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

// Temporary file in the same folder (so the rename cannot cross file
// systems), written in full, then renamed over the old file: a crash at any
// point leaves either the old or the new file whole. With `sync` the data and
// then the rename reach the disk before it returns.
bool writeAtomically(const std::string& path, const std::string& text, bool sync)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;

    std::string temp = path + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = writeAll(fd, text) && (!sync || ::fsync(fd) == 0);
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (sync) syncFolder(folder);
    return true;
}

bool writeDurably(const std::string& path, const std::string& text) { return writeAtomically(path, text, true); }

bool writeScratch(const std::string& path, const std::string& text) { return writeAtomically(path, text, false); }

} // namespace

UserStore& UserStore::instance()
{
    static UserStore store;
    return store;
}

struct UserStore::Aside {
    std::string path;
    Persist persist;
    bool persisted = false;
    bool dirty = false; // its flush failed: the next flush writes it again
    PlistValue values;
};

UserStore::UserStore() : writer_(&writeDurably) {}

UserStore::~UserStore() = default;

std::string UserStore::defaultDirectory(const std::string& programFolder)
{
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / programFolder).string();
    }
    const std::string home = homeDirectory();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / programFolder).string();
}

void UserStore::openAt(const std::string& folder, Durability durability)
{
    // Whatever was handed over for the old file reaches it first.
    writer_.wait();
    writer_.clearFailure();
    // A scratch write does not wait for the disk, so a thread would cost
    // more than it saves.
    const bool durable = durability == Durability::Durable;
    writer_.setWriteFile(durable ? &writeDurably : &writeScratch, !durable);
    persist_ = nullptr;
    path_ = folder.empty() ? std::string() : (fs::path(folder) / kFileName).string();
    load();
}

void UserStore::openWith(const std::string& text, Persist persist)
{
    path_.clear();
    persist_ = std::move(persist);
    values_ = PlistValue::makeDictionary();
    dirty_ = false;
    persisted_ = false;
    if (PlistValue root = PlistValue::parse(text); root.isDictionary()) {
        values_ = std::move(root);
        persisted_ = true;
    }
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
    setAsideCorrupt(path_);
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

bool UserStore::flush()
{
    if (persist_) {
        if (!dirty_ && persisted_) return true;
        if (!persist_(values_.toReadableText())) return false;
        persisted_ = true;
        dirty_ = false;
        return true;
    }
    if (path_.empty()) return false;
    flushInBackground();
    return waitForWrites();
}

void UserStore::flushInBackground()
{
    // A store kept by its owner (the browser's storage) is written at once:
    // there is no file to hand to the writer thread.
    if (persist_) {
        flush();
        return;
    }
    if (path_.empty()) return;
    std::error_code error;
    if (!dirty_ && !writer_.lastWriteFailed() && fs::is_regular_file(path_, error)) return;
    writer_.submit(path_, values_.toReadableText());
    dirty_ = false;
}

bool UserStore::waitForWrites() { return writer_.wait(); }

void UserStore::setAside()
{
    if (aside_) return;
    // What the player's store holds in memory reaches its file first, so
    // that nothing of it waits on a flush that would now go nowhere.
    flush();
    aside_ =
        std::make_unique<Aside>(Aside{std::move(path_), std::move(persist_), persisted_, dirty_, std::move(values_)});
    path_.clear();
    persist_ = [](const std::string&) { return true; };
    persisted_ = false;
    values_ = PlistValue::makeDictionary();
    dirty_ = false;
}

void UserStore::restore()
{
    if (!aside_) return;
    path_ = std::move(aside_->path);
    persist_ = std::move(aside_->persist);
    persisted_ = aside_->persisted;
    dirty_ = aside_->dirty;
    values_ = std::move(aside_->values);
    aside_.reset();
}

} // namespace eng
