/*
 * Turns values in a key-value store into checked option values and writes them back. No option is
 * cached here: a getter asks the store on each call, so a change made through one instance shows
 * in another on the same store. Numbers pass through one range check, while the control table is
 * rebuilt from separate entries and judged as a whole. Apart from the control table, setters store
 * what they are given, and a bad value is caught when it is read.
 */
#include "manager/PlayerOptions.h"

#include "platform/KeyNames.h"

#include <array>

namespace {

// These strings are the saved format: after a rename, values stored under the old key are no
// longer found.
constexpr const char* kMusicLevel = "OptionsMusicLevel";
constexpr const char* kEffectsLevel = "OptionsEffectsLevel";
constexpr const char* kLanguage = "OptionsLanguage";
constexpr const char* kTouchSize = "OptionsTouchSize";
constexpr const char* kTouchOpacity = "OptionsTouchOpacity";
constexpr const char* kLeftHanded = "OptionsLeftHanded";

// One row a control, in ControlTarget order: its two keys and its button.
struct ControlKeys {
    const char* keys[eng::KeyboardControlsTable::kKeysPerControl];
    const char* button;
};
// controls() and setControls() pick a row by the control's index, so moving a row would hand saved
// bindings to a different control.
constexpr ControlKeys kControlKeys[eng::KeyboardControlsTable::kControls] = {
    {{"OptionsKeyTurnLeft1", "OptionsKeyTurnLeft2"}, "OptionsPadTurnLeft"},
    {{"OptionsKeyTurnRight1", "OptionsKeyTurnRight2"}, "OptionsPadTurnRight"},
    {{"OptionsKeyFire1", "OptionsKeyFire2"}, "OptionsPadFire"},
    {{"OptionsKeyThrust1", "OptionsKeyThrust2"}, "OptionsPadThrust"},
    {{"OptionsKeyPause1", "OptionsKeyPause2"}, "OptionsPadPause"},
};

constexpr std::array<const char*, 2> kLanguages = {"en", "ja"};

// Searches the labels setControls() writes, so a changed label makes tables saved with the old one
// unreadable. On failure `button` is left untouched.
bool buttonNamed(const std::string& label, eng::GamepadButton& button)
{
    for (int i = 0; i < eng::kGamepadButtons; ++i) {
        if (label == eng::gamepadButtonLabel(eng::GamepadButton(i))) {
            button = eng::GamepadButton(i);
            return true;
        }
    }
    return false;
}

} // namespace

int PlayerOptions::ranged(const char* key, int max, int fallback) const
{
    // Presence is asked first because 0 is a valid level and step, so it can't stand for "not
    // stored".
    if (!store_.hasKey(key)) return fallback;
    const int value = store_.getInt(key);
    // An outside value is replaced, not clamped: a stored music level of 11 reads as 8, not 10.
    return value >= 0 && value <= max ? value : fallback;
}

int PlayerOptions::musicLevel() const { return ranged(kMusicLevel, kMaxLevel, kDefaultLevel); }

void PlayerOptions::setMusicLevel(int level) { store_.setInt(kMusicLevel, level); }

int PlayerOptions::effectsLevel() const { return ranged(kEffectsLevel, kMaxLevel, kDefaultLevel); }

void PlayerOptions::setEffectsLevel(int level) { store_.setInt(kEffectsLevel, level); }

eng::PlayerLevels PlayerOptions::audioLevels() const
{
    // Both sides are cast before dividing, so level 8 gives 0.8; integer division would give 0 for
    // every level below 10.
    return {float(musicLevel()) / float(kMaxLevel), float(effectsLevel()) / float(kMaxLevel)};
}

// A table is read whole: a key the platform cannot deliver, a button without
// a name or a conflict sends every control back to its defaults.
eng::KeyboardControlsTable PlayerOptions::controls() const
{
    const eng::KeyboardControlsTable defaults = eng::KeyboardControlsTable::defaults();
    eng::KeyboardControlsTable table = defaults;
    bool any = false;
    for (std::size_t i = 0; i < table.controls.size(); ++i) {
        const ControlKeys& row = kControlKeys[i];
        for (std::size_t slot = 0; slot < table.controls[i].keys.size(); ++slot) {
            if (!store_.hasKey(row.keys[slot])) continue;
            any = true;
            const std::string key = store_.getString(row.keys[slot]);
            // An empty name is accepted and leaves that slot without a key.
            if (!key.empty() && !eng::isKeyName(key)) return defaults;
            table.controls[i].keys[slot] = key;
        }
        if (!store_.hasKey(row.button)) continue;
        any = true;
        if (!buttonNamed(store_.getString(row.button), table.controls[i].button)) return defaults;
    }
    // Entries not stored still hold their defaults here, so the check also finds a stored key that
    // clashes with a default one.
    if (!any || !table.check().accepted()) return defaults;
    return table;
}

bool PlayerOptions::setControls(const eng::KeyboardControlsTable& table)
{
    // Checked before the first write, so a refused table leaves the stored one whole.
    if (!table.check().accepted()) return false;
    for (std::size_t i = 0; i < table.controls.size(); ++i) {
        const ControlKeys& row = kControlKeys[i];
        // Empty slots are written too: if skipped, controls() would bring back the earlier or
        // default key.
        for (std::size_t slot = 0; slot < table.controls[i].keys.size(); ++slot)
            store_.setString(row.keys[slot], table.controls[i].keys[slot]);
        store_.setString(row.button, eng::gamepadButtonLabel(table.controls[i].button));
    }
    return true;
}

std::string PlayerOptions::language() const
{
    const std::string language = store_.getString(kLanguage);
    for (const char* known : kLanguages) {
        if (language == known) return language;
    }
    return {};
}

void PlayerOptions::setLanguage(const std::string& language) { store_.setString(kLanguage, language); }

// Steps count from 0, so the highest is one less than their number.
int PlayerOptions::touchSizeStep() const { return ranged(kTouchSize, kSteps - 1, kDefaultSizeStep); }

void PlayerOptions::setTouchSizeStep(int step) { store_.setInt(kTouchSize, step); }

int PlayerOptions::touchOpacityStep() const { return ranged(kTouchOpacity, kSteps - 1, kDefaultOpacityStep); }

void PlayerOptions::setTouchOpacityStep(int step) { store_.setInt(kTouchOpacity, step); }

bool PlayerOptions::leftHanded() const { return store_.getBool(kLeftHanded); }

void PlayerOptions::setLeftHanded(bool left) { store_.setBool(kLeftHanded, left); }

// The store keeps no removals, so the defaults are written out.
void PlayerOptions::resetToDefaults()
{
    setMusicLevel(kDefaultLevel);
    setEffectsLevel(kDefaultLevel);
    setControls(eng::KeyboardControlsTable::defaults());
    setLanguage({});
    setTouchSizeStep(kDefaultSizeStep);
    setTouchOpacityStep(kDefaultOpacityStep);
    setLeftHanded(false);
}

void PlayerOptions::save() { store_.flushInBackground(); }
