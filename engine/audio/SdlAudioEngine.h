// The SDL2_mixer backend. create() returns null when no audio device opens;
// the platform then installs the recording backend (silence). It brings up
// SDL's audio subsystem itself and shuts it down again when destroyed; only
// one should exist at a time (the mixer device is process-wide).
// A file that is missing or does not decode plays as silence: playEffect
// returns 0, music reports not playing. Paused music does not count as
// playing. Volumes are clamped to 0..1 and scale the mix levels of
// MixLevels. The mixer works in float and an OutputLimiter keeps the sum
// under the ceiling; an effect started again before the mixer has filled
// another buffer joins the first start (same id).
#pragma once

#include "audio/AudioEngine.h"

#include <map>
#include <memory>

namespace eng {

class SdlAudioEngine : public AudioEngine {
  public:
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setPlayerLevels(PlayerLevels levels) override;
    [[nodiscard]] PlayerLevels getPlayerLevels() const override { return levels_; }

  private:
    SdlAudioEngine() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float effectsVolume_ = 1, musicVolume_ = 1;
    PlayerLevels levels_;
};

} // namespace eng
