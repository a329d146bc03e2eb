// Files that are replaced whole: a crash at any moment leaves either the old
// file or the new one, never a mix. The store, the records and the replays
// all keep their files this way.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
  public:
    // Temporary files of a write: the file's name, this infix and six random
    // characters, in the file's own folder.
    static constexpr const char* kTempInfix = ".tmp-";
    // Broken files set aside: the newest under ".corrupt", older ones under
    // ".corrupt.1" and ".corrupt.2"; a fourth drops the oldest.
    static constexpr int kCorruptKept = 3;

    // Writes `bytes` to a temporary file beside `path` (so the rename cannot
    // cross file systems) and renames it over `path`, making the folder
    // first. With `durable` the data and then the rename reach the disk
    // before it returns. Empty when written; the reason otherwise, with the
    // old file left as it was.
    static std::string write(const std::string& path, std::string_view bytes, bool durable);
    // Moves a broken file aside for inspection, shifting the earlier ones by
    // one name so that the last kCorruptKept are kept.
    static void setAside(const std::string& path);
    // Removes what writes to `path` that were cut short left behind; the
    // file itself is still the old one, so these are only litter.
    static void removeLeftovers(const std::string& path);
};

} // namespace eng
