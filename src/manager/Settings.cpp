/*
 * Passes the player's choices straight through to the store, with no cached copy, so a setter's
 * value is what the next getter asks the store for. Only the page number is checked, and that on
 * reading.
 */
#include "manager/Settings.h"

#include "manager/StoreKeys.h"

bool Settings::soundsEnabled() const { return store_.getBool(storekeys::kSoundsEnabled); }

void Settings::setSoundsEnabled(bool on) { store_.setBool(storekeys::kSoundsEnabled, on); }

bool Settings::musicEnabled() const { return store_.getBool(storekeys::kMusicEnabled); }

void Settings::setMusicEnabled(bool on) { store_.setBool(storekeys::kMusicEnabled, on); }

int Settings::levelSelectPage() const
{
    const int page = store_.getInt(storekeys::kLevelSelectPage);
    // The upper bound is exclusive: with eight pages, 7 is kept, while 8 or -1 gives 0.
    return page >= 0 && page < kLevelSelectPages ? page : 0;
}

void Settings::setLevelSelectPage(int page) { store_.setInt(storekeys::kLevelSelectPage, page); }

std::string Settings::lastTrack() const { return store_.getString(storekeys::kCurrentTrack); }

void Settings::setLastTrack(const std::string& file) { store_.setString(storekeys::kCurrentTrack, file); }

std::string Settings::lastLoopingTrack() const { return store_.getString(storekeys::kPreviousTrack); }

void Settings::setLastLoopingTrack(const std::string& file) { store_.setString(storekeys::kPreviousTrack, file); }

void Settings::save() { store_.flushInBackground(); }
