#include "records/RecordsFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCorruptSuffix = ".corrupt";
constexpr int kCorruptKept = 3;
constexpr const char* kTempInfix = ".tmp-";

std::string folderOf(const eng::UserStore& store)
{
    return store.filePath().empty() ? std::string() : fs::path(store.filePath()).parent_path().string();
}

std::string corruptName(const std::string& path, int age)
{
    std::string name = path + kCorruptSuffix;
    if (age > 0) name.append(".").append(std::to_string(age));
    return name;
}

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

// The temporary file sits in the same folder, so the rename never crosses
// file systems; the data, then the rename, reach the disk before it returns.
bool writeDurably(const std::string& path, const std::string& text)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    std::string temp = path + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Some file systems cannot sync a folder; the new file is in place either way.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

RecordsFile::RecordsFile(eng::UserStore& store) : folder_(folderOf(store))
{
    if (folder_.empty()) store_ = &store;
}

RecordsFile::RecordsFile(std::string folder) : folder_(std::move(folder)) {}

bool RecordsFile::followsStore(const eng::UserStore& store) const
{
    if (store_ != nullptr) return store_ == &store && store.filePath().empty();
    return !store.filePath().empty() && folderOf(store) == folder_;
}

std::string RecordsFile::path() const { return (fs::path(folder_) / kFileName).string(); }

Records RecordsFile::load() const
{
    if (store_ != nullptr) {
        const std::string text = store_->getString(kStoreKey);
        const eng::PlistValue root = text.empty() ? eng::PlistValue() : eng::PlistValue::parse(text);
        return root.isDictionary() ? Records::fromPlist(root) : Records();
    }
    if (folder_.empty()) return {};
    removeLeftoverTemporaries();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path(), error))) return {};
    const eng::PlistValue root = eng::PlistValue::readFile(path());
    if (root.isDictionary()) return Records::fromPlist(root);
    // Kept for inspection; the next save writes a fresh file.
    setAsideCorrupt(path());
    return {};
}

bool RecordsFile::save(const Records& records) const
{
    const std::string text = records.toPlist().toReadableText();
    if (store_ != nullptr) {
        store_->setString(kStoreKey, text);
        return store_->flush();
    }
    if (folder_.empty()) return false;
    return writeDurably(path(), text);
}

void RecordsFile::removeLeftoverTemporaries() const
{
    const std::string prefix = std::string(kFileName) + kTempInfix;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}
