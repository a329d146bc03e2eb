// Where the records live: "records.plist" in the store's own data folder,
// beside "settings.plist", written the way the store writes its file (a
// temporary file, synced, renamed over the old one, then the folder synced),
// so a crash at any moment leaves the old or the new records whole. A file
// that cannot be read is set aside as "records.plist.corrupt" (the last
// three kept) and the records start empty; temporary files an interrupted
// write left are removed when the file is opened.
//
// A store without a folder (the browser's page storage, or a store kept in
// memory) keeps the records as one text under the key "Records" of the store
// itself; none of the store's other keys is touched.
#pragma once

#include "records/Records.h"

#include "data/UserStore.h"

#include <string>

class RecordsFile {
  public:
    static constexpr const char* kFileName = "records.plist";
    static constexpr const char* kStoreKey = "Records";

    // Records beside the store's file (or inside the store, see above).
    explicit RecordsFile(eng::UserStore& store = eng::UserStore::instance());
    // Records in `folder`, whatever the store does (tests, tools).
    explicit RecordsFile(std::string folder);

    // The folder the records follow: the store's at the time of the call.
    [[nodiscard]] const std::string& folder() const { return folder_; }
    [[nodiscard]] bool followsStore(const eng::UserStore& store) const;

    [[nodiscard]] Records load() const;
    // False when it could not be written (the old file stays).
    bool save(const Records& records) const;

  private:
    [[nodiscard]] std::string path() const;

    eng::UserStore* store_ = nullptr; // when the records live inside it
    std::string folder_;
};
