// The persistent key-value store: booleans, integers and strings.
//
// A missing key reads false, 0 or "". Values live in memory until a flush
// writes the whole store atomically (temporary file, fsync, rename, fsync of
// the folder; a Scratch store skips the two fsyncs): a crash at any moment
// leaves the old or the new file, never a torn one. flushInBackground() hands a snapshot to a writer thread and
// returns at once (the game's saves); flush() also waits for it. An unreadable or corrupt file is renamed aside
// ("settings.plist.corrupt") and the store starts empty.
// The folder is $XDG_DATA_HOME/<program>, else ~/.local/share/<program>;
// tests and tools point it elsewhere with openAt(). Until openAt() the store
// lives in memory only and flush() returns false. Temporary files left by an
// interrupted flush are deleted when the store is opened.
// Platforms without files (the browser) open the store with openWith(): the
// saved text in, and a function that replaces the saved text whole.
//
// Reading a key stored with another type converts (see PlistValue's as...()):
// getInt of the string "12" is 12, getBool of a nonzero integer or of the
// string "true" is true, getString of a number is "".
#pragma once

#include "data/PlistValue.h"
#include "data/StoreWriter.h"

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
    // Loads the store from folder/settings.plist (creating the folder on flush).
    void openAt(const std::string& folder, Durability durability = Durability::Durable);
    // Replaces the whole saved text; false when it could not be saved.
    using Persist = std::function<bool(const std::string& text)>;
    // Loads the store from `text` (empty, unreadable or not a dictionary: an
    // empty store); flush() hands the whole store to `persist`.
    void openWith(const std::string& text, Persist persist);
    [[nodiscard]] const std::string& filePath() const { return path_; }

    [[nodiscard]] bool getBool(const std::string& key) const;
    [[nodiscard]] int getInt(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    // While a replay is watched, what play writes must not reach the
    // player's store: setAside() saves what is unsaved, puts every value
    // aside and leaves an empty store in memory whose flushes keep nothing;
    // restore() throws that away and brings the player's values (and where
    // they are kept) back exactly as they were. Each does nothing twice.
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

  private:
    UserStore();
    ~UserStore();
    void load();
    void removeLeftoverTemporaries() const;
    void store(const std::string& key, PlistValue value);
    std::string path_;
    Persist persist_;
    bool persisted_ = false; // what persist_ holds is a readable store
    PlistValue values_ = PlistValue::makeDictionary();
    bool dirty_ = false; // changed since the last load or flush
    StoreWriter writer_;
    struct Aside;
    std::unique_ptr<Aside> aside_;
};

} // namespace eng
