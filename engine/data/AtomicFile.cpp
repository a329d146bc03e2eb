/*
 * Replaces a file by filling a temporary sibling and renaming it over the target. A write goes in
 * fixed order: folder, temporary, bytes, optional sync, close, rename, folder sync; the first
 * failure is kept as text and skips what follows except the close and the clean-up. Names tie the
 * rest together: removeLeftovers finds temporaries by the infix write gives them, and setAside
 * shifts files along the names corruptName builds. Nothing is remembered between calls.
 */
#include "data/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error) { return std::strerror(error); }

// Age 0 is the newest: "save" gives "save.corrupt" at age 0 and "save.corrupt.2" at age 2.
std::string corruptName(const std::string& path, int age)
{
    std::string name = path + ".corrupt";
    if (age > 0) name.append(".").append(std::to_string(age));
    return name;
}

// Empty when every byte was written; the system's reason otherwise.
std::string writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so each round resumes after those already
        // taken.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemReason(errno);
        // Zero bytes taken would repeat for ever, so it is reported as a full disk.
        if (n == 0) return systemReason(ENOSPC);
        done += std::size_t(n);
    }
    return {};
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string AtomicFile::write(const std::string& path, std::string_view bytes, bool durable)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) return std::string("cannot make the folder: ").append(error.message());

    // mkostemp fills in the six X's in place, so temp then holds the real name for the rename and
    // the unlink.
    std::string temp = path + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    std::string failure = writeAll(fd, bytes);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (failure.empty() && durable && ::fsync(fd) != 0) failure = systemReason(errno);
    // Closes after a failure too, so the descriptor is not leaked, but an earlier reason is kept.
    if (::close(fd) != 0 && failure.empty()) failure = systemReason(errno);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = systemReason(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    if (durable) syncFolder(folder);
    return {};
}

void AtomicFile::setAside(const std::string& path)
{
    std::error_code ignored;
    // Oldest first, so each name is vacated before the next file moves into it: ".corrupt.1" goes
    // to ".corrupt.2", then ".corrupt" to ".corrupt.1".
    for (int age = kCorruptKept - 1; age > 0; --age) {
        const std::string older = corruptName(path, age - 1);
        // symlink_status looks at the link itself, so a dangling link is shifted too.
        if (fs::exists(fs::symlink_status(older, ignored))) fs::rename(older, corruptName(path, age), ignored);
    }
    fs::rename(path, corruptName(path, 0), ignored);
}

// Call it only while no write to the same path is under way, since that write's temporary matches
// the prefix too.
void AtomicFile::removeLeftovers(const std::string& path)
{
    const fs::path file(path);
    const std::string prefix = file.filename().string() + kTempInfix;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

} // namespace eng
