// The player's options beyond the two switches: music and effects levels,
// the keys and gamepad buttons of every action, the language, and the size,
// opacity and hand of the touch controls.
//
// They live in the store under keys of their own ("Options..."), never
// under the keys of the game's settings and progress, so an older save
// reads as it always did. Every read checks its range: a level outside
// 0..10, a step outside 0..2, a language other than "en" or "ja", or a key
// table with an unknown key, an unknown button or a conflict reads as the
// default (the whole table, so a half-read mapping never mixes with the
// defaults). A missing value reads as the default too.
// Writes stay in memory until save() hands them to the store's writer.
#pragma once

#include "audio/AudioEngine.h"
#include "data/UserStore.h"
#include "input/KeyboardControlsTable.h"
#include "manager/TouchLayout.h"

#include <string>

class PlayerOptions {
  public:
    static constexpr int kMaxLevel = 10;
    static constexpr int kDefaultLevel = 8;
    static constexpr int kSteps = TouchLayout::kSizeSteps; // touch size and opacity: 0, 1, 2
    static constexpr int kDefaultSizeStep = TouchLayout::kDefaultSizeStep;
    static constexpr int kDefaultOpacityStep = 2;

    explicit PlayerOptions(eng::UserStore& store = eng::UserStore::instance()) : store_(store) {}

    [[nodiscard]] int musicLevel() const;
    void setMusicLevel(int level);
    [[nodiscard]] int effectsLevel() const;
    void setEffectsLevel(int level);
    // The levels as the audio engine takes them: 10 plays at the mix level.
    [[nodiscard]] eng::PlayerLevels audioLevels() const;

    [[nodiscard]] eng::KeyboardControlsTable controls() const;
    // Stores a usable table; refuses (and stores nothing) any other.
    bool setControls(const eng::KeyboardControlsTable& table);

    // "en" or "ja"; empty: the system's language.
    [[nodiscard]] std::string language() const;
    void setLanguage(const std::string& language);

    [[nodiscard]] int touchSizeStep() const;
    void setTouchSizeStep(int step);
    [[nodiscard]] int touchOpacityStep() const;
    void setTouchOpacityStep(int step);
    [[nodiscard]] bool leftHanded() const;
    void setLeftHanded(bool left);
    // The size step and the hand together.
    [[nodiscard]] TouchLayout touchLayout() const { return {touchSizeStep(), leftHanded()}; }

    // Removes every option, so each reads as its default again.
    void resetToDefaults();
    // Hands the values to the writer thread without waiting.
    void save();

  private:
    [[nodiscard]] int ranged(const char* key, int max, int fallback) const;
    eng::UserStore& store_;
};
