#include "data/UserStore.h"

#include "data/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.plist";
std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

std::string systemReason(int error) { return std::strerror(error); }

// Opening never waits (a FIFO has no writer to wait for) and follows a link:
// what it leads to must be a regular file. Only a file that is there and
// cannot be opened or read is CannotRead; the store leaves it alone.
UserStore::FileRead readStoreFile(const std::string& path)
{
    using Result = UserStore::FileRead::Result;
    UserStore::FileRead read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        std::error_code ignored;
        if (error == ENOENT || error == ENOTDIR) {
            // A link to nowhere is there all the same.
            read.result = fs::is_symlink(fs::symlink_status(path, ignored)) ? Result::NotAFile : Result::Missing;
        } else if (error == ELOOP || error == ENXIO || error == ENODEV) {
            read.result = Result::NotAFile;
        } else {
            read.result = Result::CannotRead;
            read.why = systemReason(error);
        }
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        read.result = Result::NotAFile;
        return read;
    }
    read.result = Result::Read;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.result = Result::CannotRead;
            read.why = systemReason(errno);
            read.text.clear();
            break;
        }
        if (n == 0) break;
        read.text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return read;
}

std::string writeDurably(const std::string& path, const std::string& text)
{
    return AtomicFile::write(path, text, true);
}

std::string writeScratch(const std::string& path, const std::string& text)
{
    return AtomicFile::write(path, text, false);
}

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
    std::string persistFailure;
    UserStoreTable values;
    bool dirty = false; // its flush failed: the next flush writes it again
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
    unlockFolder();
    clearProblems();
    // What was set aside belongs to the place opened before (a folder that
    // may be gone or another program's by now): a restore must not bring
    // it back over this one.
    aside_.reset();
    // A scratch write does not wait for the disk, so a thread would cost
    // more than it saves.
    const bool durable = durability == Durability::Durable;
    const StoreWriter::WriteFile write = durable ? &writeDurably : &writeScratch;
    writer_.setWriteFile(writeOverride_ != nullptr ? writeOverride_ : write, !durable);
    persist_ = nullptr;
    path_ = folder.empty() ? std::string() : (fs::path(folder) / kFileName).string();
    if (!folder.empty()) lockFolder(folder);
    load();
}

void UserStore::openInMemory(const std::string& why)
{
    openAt("");
    refuseSaves(SaveProblem::CannotSave, why);
}

void UserStore::openWith(const std::string& text, Persist persist, SetAside setAside)
{
    writer_.wait();
    unlockFolder();
    clearProblems();
    aside_.reset(); // as in openAt
    path_.clear();
    persist_ = std::move(persist);
    persistFailure_.clear();
    values_ = UserStoreTable();
    dirty_ = false;
    persisted_ = false;
    if (PlistValue root = PlistValue::parse(text); root.isDictionary()) {
        values_ = UserStoreTable(root);
        persisted_ = true;
    } else if (!text.empty() && setAside) {
        setAside();
    }
}

void UserStore::persistFinished(const std::string& failure)
{
    persistFailure_ = failure;
    if (!failure.empty()) persisted_ = false;
    saveProblem();
}

// The lock is the folder's own (flock on the folder), so nothing is left
// behind, and the system lets go of it when its holder ends, even killed.
// A file system without locks leaves the folder unlocked: the store still
// saves, as it did before there were locks.
void UserStore::lockFolder(const std::string& folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        refuseSaves(SaveProblem::AnotherCopy, std::string("another copy of the game is using ")
                                                  .append(folder)
                                                  .append(": this copy plays without saving its progress"));
    }
}

void UserStore::unlockFolder()
{
    if (lockFd_ < 0) return;
    ::close(lockFd_);
    lockFd_ = -1;
}

void UserStore::refuseSaves(SaveProblem problem, std::string why)
{
    fixedProblem_ = problem;
    fixedWhy_ = std::move(why);
}

// A new open starts with nothing said: a problem that is still there is
// said again.
void UserStore::clearProblems()
{
    fixedProblem_ = SaveProblem::None;
    fixedWhy_.clear();
    saidProblem_ = SaveProblem::None;
    saidWhy_.clear();
}

void UserStore::load()
{
    values_ = UserStoreTable();
    dirty_ = false;
    if (path_.empty()) return;
    // The temporary file of another copy's flush is not litter, nor is its
    // store ours to set aside.
    const bool owner = saves();
    if (owner) removeLeftoverTemporaries();
    const FileRead read = (readFile_ != nullptr ? readFile_ : &readStoreFile)(path_);
    switch (read.result) {
    case FileRead::Result::Missing:
        return;
    case FileRead::Result::CannotRead:
        // Unlike a broken file this may hold the player's progress, which a
        // fresh store would replace: it stays, and nothing is saved over it.
        if (owner) {
            refuseSaves(SaveProblem::Unreadable, std::string("cannot read ")
                                                     .append(path_)
                                                     .append(" (")
                                                     .append(read.why)
                                                     .append("): it is left as it is, and progress is not saved"));
        }
        return;
    case FileRead::Result::Read:
        if (PlistValue root = PlistValue::parse(read.text); root.isDictionary()) {
            values_ = UserStoreTable(root);
            return;
        }
        break;
    case FileRead::Result::NotAFile:
        break;
    }
    // Keep the broken file for inspection; the next flush writes a fresh one.
    if (owner) AtomicFile::setAside(path_);
}

// A flush that was cut short leaves its temporary file behind; the real file
// is still the old one, so the left-over is only litter.
void UserStore::removeLeftoverTemporaries() const { AtomicFile::removeLeftovers(path_); }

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
        if (!saves()) {
            saveProblem();
            return false;
        }
        if (!dirty_ && persisted_) return true;
        const Persisted result = persist_(UserStoreTable::toDictionary(values_.snapshot()).toReadableText());
        // A save still under way leaves the last outcome standing until
        // persistFinished() brings its own.
        if (result == Persisted::Kept) persistFailure_.clear();
        if (result == Persisted::Refused) persistFailure_ = "the browser's storage refused it";
        const bool handedOver = result != Persisted::Refused;
        if (handedOver) {
            persisted_ = true;
            dirty_ = false;
        }
        saveProblem();
        return handedOver;
    }
    if (path_.empty() || !saves()) {
        saveProblem();
        return false;
    }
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
    // A failed write of before is said now, at the next save.
    saveProblem();
    if (path_.empty() || !saves()) return;
    std::error_code error;
    if (!dirty_ && !writer_.lastWriteFailed() && fs::is_regular_file(path_, error)) return;
    // The snapshot shares the values; making the text is the writer's work.
    writer_.submit(path_,
                   [snapshot = values_.snapshot()] { return UserStoreTable::toDictionary(snapshot).toReadableText(); });
    dirty_ = false;
}

bool UserStore::waitForWrites()
{
    const bool written = writer_.wait();
    saveProblem();
    return written && saves();
}

UserStore::SaveProblem UserStore::saveProblem()
{
    SaveProblem problem = fixedProblem_;
    std::string why = fixedWhy_;
    if (problem == SaveProblem::None) {
        const std::string failure = persist_ ? persistFailure_ : writer_.lastFailure();
        if (!failure.empty()) {
            problem = SaveProblem::CannotSave;
            why = "cannot save progress";
            if (!path_.empty()) why.append(" to ").append(path_);
            why.append(" (").append(failure).append("): it is tried again at every save");
        }
    }
    if (problem != saidProblem_ || why != saidWhy_) {
        if (problem != SaveProblem::None || saidProblem_ == SaveProblem::CannotSave) {
            const std::string line = problem != SaveProblem::None ? why : "progress is saved again";
            if (report_)
                report_(line);
            else
                std::fprintf(stderr, "%s\n", line.c_str());
        }
        saidProblem_ = problem;
        saidWhy_ = why;
    }
    return problem;
}

void UserStore::setReport(Report report) { report_ = std::move(report); }

void UserStore::setAside()
{
    if (aside_) return;
    // What the player's store holds in memory reaches its file first, so
    // that nothing of it waits on a flush that would now go nowhere.
    flush();
    aside_ = std::make_unique<Aside>(Aside{std::move(path_), std::move(persist_), persisted_,
                                           std::move(persistFailure_), std::move(values_), dirty_});
    path_.clear();
    persist_ = [](const std::string&) { return Persisted::Kept; };
    persisted_ = false;
    persistFailure_.clear();
    values_ = UserStoreTable();
    dirty_ = false;
}

void UserStore::restore()
{
    if (!aside_) return;
    path_ = std::move(aside_->path);
    persist_ = std::move(aside_->persist);
    persisted_ = aside_->persisted;
    persistFailure_ = std::move(aside_->persistFailure);
    values_ = std::move(aside_->values);
    dirty_ = aside_->dirty;
    aside_.reset();
}

} // namespace eng
