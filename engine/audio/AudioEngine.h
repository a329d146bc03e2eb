// The audio engine: short effects and one background music track.
//
// instance() is whatever backend the platform installed: the SDL2_mixer
// backend in the desktop game, WebAudio in the browser, the recording
// backend in tests and headless runs.
// File names are resolved through FileUtils (music asked for as ".mp4" is
// found as the shipped ".ogg"). A missing device or file means silence.
#pragma once

#include <memory>
#include <string>

namespace eng {

// The listener's own levels (0..1 each; 1 plays at the mix levels of
// MixLevels). They scale whatever volume the program sets, so a fade or a
// mute never has to know them.
struct PlayerLevels {
    float music = 1, effects = 1;
    bool operator==(const PlayerLevels&) const = default;
};

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    static AudioEngine& instance();
    // Replaces the backend; returns the previous one.
    static std::unique_ptr<AudioEngine> install(std::unique_ptr<AudioEngine> backend);

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Returns an id (never 0) for stopEffect; 0 when nothing could play.
    virtual unsigned playEffect(const std::string& file) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float getEffectsVolume() const = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;
    // 0..1
    virtual void setBackgroundMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float getBackgroundMusicVolume() const = 0;

    // Both clamped to 0..1; they apply at once, to sounds already playing too.
    virtual void setPlayerLevels(PlayerLevels levels) = 0;
    [[nodiscard]] virtual PlayerLevels getPlayerLevels() const = 0;
};

} // namespace eng
