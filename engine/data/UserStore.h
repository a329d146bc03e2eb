// The persistent key-value store: booleans, integers and strings.
//
// A missing key reads false, 0 or "". Values live in memory until flush(),
// which writes the whole store atomically (temporary file, fsync, rename,
// fsync of the folder): a crash at any moment leaves the old or the new file,
// never a torn one. An unreadable or corrupt file is renamed aside
// ("settings.plist.corrupt") and the store starts empty.
// The folder is $XDG_DATA_HOME/astrorescue, else ~/.local/share/astrorescue;
// tests and tools point it elsewhere with openAt(). Until openAt() the store
// lives in memory only and flush() returns false. Temporary files left by an
// interrupted flush are deleted when the store is opened.
//
// Reading a key stored with another type converts (see PlistValue's as...()):
// getInt of the string "12" is 12, getBool of a nonzero integer or of the
// string "true" is true, getString of a number is "".
#pragma once

#include "data/PlistValue.h"

#include <cstdint>
#include <string>

namespace eng {

class UserStore {
  public:
    static UserStore& instance();
    // Empty when neither XDG_DATA_HOME nor a home folder is known.
    static std::string defaultDirectory();

    // Loads the store from folder/settings.plist (creating the folder on flush).
    void openAt(const std::string& folder);
    [[nodiscard]] const std::string& filePath() const { return path_; }

    [[nodiscard]] bool getBool(const std::string& key) const;
    [[nodiscard]] int getInt(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    // Returns false when the file could not be written (the old file stays).
    // Nothing is written when nothing changed since the last flush.
    bool flush();

  private:
    UserStore();
    void load();
    void removeLeftoverTemporaries() const;
    void store(const std::string& key, PlistValue value);
    std::string path_;
    PlistValue values_ = PlistValue::makeDictionary();
    bool dirty_ = false; // changed since the last load or flush
};

} // namespace eng
