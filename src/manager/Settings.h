// The player's choices kept in the store across runs: the sound and music
// switches, the level select's last page, and the music tracks last started
// (so the music can be started again after the program comes back).
//
// Reads convert as the store does (a missing switch reads off; the first
// run writes both on). A page that is no page reads as the first one.
// Writes stay in memory until save() hands them to the store's writer.
#pragma once

#include "data/UserStore.h"
#include "manager/GameRules.h"

#include <string>

class Settings {
  public:
    static constexpr int kLevelSelectPages = GameRules::kAreas; // one page an area

    explicit Settings(eng::UserStore& store = eng::UserStore::instance()) : store_(store) {}

    [[nodiscard]] bool soundsEnabled() const;
    void setSoundsEnabled(bool on);
    [[nodiscard]] bool musicEnabled() const;
    void setMusicEnabled(bool on);

    // 0..7; a stored value outside that range reads as 0.
    [[nodiscard]] int levelSelectPage() const;
    void setLevelSelectPage(int page);

    // The file name of the music track last started; empty when none was.
    [[nodiscard]] std::string lastTrack() const;
    void setLastTrack(const std::string& file);
    // The file name of the last looping track (the panic music plays once
    // and is never remembered here); empty when none was.
    [[nodiscard]] std::string lastLoopingTrack() const;
    void setLastLoopingTrack(const std::string& file);

    // Hands the values to the writer thread without waiting.
    void save();

  private:
    eng::UserStore& store_;
};
