// The persistent key-value store: booleans, integers and strings.
//
// A missing key reads false, 0 or "". Values live in memory (found by hash,
// data/UserStoreTable.h) until a flush writes the whole store atomically
// (temporary file, fsync, rename, fsync of the folder; a Scratch store skips
// the two fsyncs): a crash at any moment leaves the old or the new file,
// never a torn one. flushInBackground() hands a snapshot to a writer thread
// and returns at once (the game's saves): the text is made and written
// there; flush() also waits for it.
//
// The folder is $XDG_DATA_HOME/<program>, else ~/.local/share/<program>;
// tests and tools point it elsewhere with openAt(). Until openAt() the store
// lives in memory only and flush() returns false. Temporary files left by an
// interrupted flush are deleted when the store is opened.
//
// What is in the folder decides whether the store saves (saveProblem()):
//  - a file that is not a property list (garbage, a folder, a FIFO, a link
//    to something else) is renamed aside ("settings.plist.corrupt", the last
//    three kept) and the store starts empty;
//  - a file that cannot be opened or read (no permission, an I/O error) is
//    left as it is: the store starts empty and never saves, so the progress
//    in it is not replaced by a fresh store;
//  - another copy of the program holding the folder (a lock on the folder,
//    let go when that copy ends, however it ends): this copy reads the
//    store and never saves, so the progress of the copy that plays is not
//    overwritten by this one's.
// A save that fails (read-only folder, full disk, a file where the folder
// should be) keeps the values and is tried again at the next save.
// Every problem is said once, as one line, when it first shows.
//
// Platforms without files (the browser) open the store with openWith(): the
// saved text in, a function that replaces the saved text whole (its outcome
// may come later, through persistFinished()) and one that keeps an
// unreadable text aside; refuseSaves() stands for another page holding it.
//
// Reading a key stored with another type converts (see PlistValue's as...()):
// getInt of the string "12" is 12, getBool of a nonzero integer or of the
// string "true" is true, getString of a number is "".
#pragma once

#include "data/StoreWriter.h"
#include "data/UserStoreTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class UserStore {
  public:
    static UserStore& instance();
    // The folder named `programFolder` in the user's data home. Empty when
    // neither XDG_DATA_HOME nor a home folder is known.
    static std::string defaultDirectory(const std::string& programFolder);

    // How far a flush goes to keep the file. Both replace it atomically, so a
    // reader or a killed process never sees a torn file; only Durable waits
    // for the disk, so that the file also survives a power cut. Scratch is
    // for folders thrown away after the run (the simulator's own); its writes
    // are quick, so flushInBackground() makes them before it returns instead
    // of handing them to the writer thread.
    enum class Durability { Durable, Scratch };
    // Why progress is not being saved, as the player is told it.
    enum class SaveProblem { None, AnotherCopy, Unreadable, CannotSave };
    // Loads the store from folder/settings.plist (creating the folder) and
    // takes the folder's lock. An empty folder: memory only, as before openAt().
    void openAt(const std::string& folder, Durability durability = Durability::Durable);
    // Memory only because there is nowhere to save; `why` is the problem said.
    void openInMemory(const std::string& why);
    // What a Persist did with the text: kept it before it returned, started
    // a save that ends later (the browser's storage, which then says how
    // through persistFinished()), or refused it at once.
    enum class Persisted { Kept, Started, Refused };
    // Replaces the whole saved text.
    using Persist = std::function<Persisted(const std::string& text)>;
    // Keeps the saved text aside before anything replaces it.
    using SetAside = std::function<void()>;
    // Loads the store from `text` (empty: an empty store); flush() hands the
    // whole store to `persist`. Text that is not a dictionary is set aside
    // (the owner keeps the last three) and the store starts empty.
    void openWith(const std::string& text, Persist persist, SetAside setAside = nullptr);
    // How the last save handed to `persist` ended: empty when kept, else
    // why not. A failed one is tried again at the next flush.
    void persistFinished(const std::string& failure);
    // From now on until the next open nothing is saved: `problem`, said as
    // `why` (another page holds the store, the storage cannot be read).
    void refuseSaves(SaveProblem problem, std::string why);
    [[nodiscard]] const std::string& filePath() const { return path_; }

    [[nodiscard]] bool getBool(const std::string& key) const;
    [[nodiscard]] int getInt(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    // Play that must leave nothing behind (a watched replay, the title's
    // attract mode) runs on a scratch store: setAside() saves what is unsaved,
    // puts every value aside and leaves an empty store in memory whose
    // flushes keep nothing; restore() throws that away and brings the
    // player's values (and where they are kept) back exactly as they were.
    // Each does nothing twice. Opening the store anew forgets what was set
    // aside: restore() then does nothing.
    void setAside();
    void restore();
    [[nodiscard]] bool isSetAside() const { return aside_ != nullptr; }

    // Returns false when the file could not be written (the old file stays).
    // Nothing is written when nothing changed since the last flush. Waits
    // for the write and for every snapshot handed over before it.
    bool flush();
    // Hands a snapshot of the values to the writer thread without waiting.
    // Snapshots are written in order, each atomically; one that a newer
    // snapshot replaced before its turn is skipped. A failed write leaves the
    // store to be written again by the next flush.
    void flushInBackground();
    // Waits until every snapshot handed over is on disk: before the program
    // may be closed. False when the last write failed.
    bool waitForWrites();

    // The problem now (a failed background write counts once the game thread
    // asks); a new one is said through the report, once.
    SaveProblem saveProblem();
    // Where problems are said, one line each (without a newline); standard
    // error, unprefixed, until set.
    using Report = std::function<void(const std::string& line)>;
    void setReport(Report report);

    // How a store file is read; tests stand in readers that fail in ways the
    // superuser's reads never do. Null: the real file system.
    struct FileRead {
        enum class Result { Missing, Read, NotAFile, CannotRead } result = Result::Missing;
        std::string text; // Read: the whole file
        std::string why;  // CannotRead: the system's reason
    };
    using ReadFile = FileRead (*)(const std::string& path);
    void setReadFile(ReadFile read) { readFile_ = read; }
    // How a store file is written (StoreWriter::WriteFile); null: the real one.
    void setWriteFile(StoreWriter::WriteFile write) { writeOverride_ = write; }

  private:
    UserStore();
    ~UserStore();
    void load();
    void removeLeftoverTemporaries() const;
    void store(const std::string& key, PlistValue value);
    void lockFolder(const std::string& folder);
    void clearProblems();
    void unlockFolder();
    [[nodiscard]] bool saves() const { return fixedProblem_ == SaveProblem::None; }
    std::string path_;
    Persist persist_;
    bool persisted_ = false;     // what persist_ holds is a readable store
    std::string persistFailure_; // how the last save handed to persist_ ended
    UserStoreTable values_;
    bool dirty_ = false; // changed since the last load or flush
    StoreWriter writer_;
    ReadFile readFile_ = nullptr;
    StoreWriter::WriteFile writeOverride_ = nullptr;
    int lockFd_ = -1;                              // the folder, locked while open
    SaveProblem fixedProblem_ = SaveProblem::None; // for the whole open: nothing is saved
    std::string fixedWhy_;
    // What was said last, so that each problem is said once.
    SaveProblem saidProblem_ = SaveProblem::None;
    std::string saidWhy_;
    Report report_;
    struct Aside;
    std::unique_ptr<Aside> aside_;
};

} // namespace eng
