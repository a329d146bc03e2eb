// A silent backend that records every call, for tests and headless runs.
// A once-played music track counts as playing until stopped (no clock here);
// paused music does not count as playing, and resuming only resumes music
// that was paused. currentMusic() keeps the last track started, also after a
// stop. Effect ids count up from 1. Volumes are clamped to 0..1.
#pragma once

#include "audio/AudioEngine.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AudioEvent {
    enum class Kind {
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        EffectsVolume,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayerLevels // volume: the music level, effectsLevel: the effects level
    };
    Kind kind;
    std::string file;  // effect or music file, when the call names one
    unsigned id = 0;   // effect id (play and stop)
    bool loop = false; // music
    float volume = 0;  // volume calls
    float effectsLevel = 0;
};

class RecordingAudioEngine : public AudioEngine {
  public:
    // The latest kKeptEvents events, oldest first, so that a run of any
    // length holds a bounded log (the observer sees every event). A deque,
    // so that the log never moves what it holds.
    static constexpr std::size_t kKeptEvents = 16384;
    [[nodiscard]] const std::deque<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Called with each event as it is recorded (the simulator prints them).
    void setObserver(std::function<void(const AudioEvent&)> observer) { observer_ = std::move(observer); }
    [[nodiscard]] const std::string& currentMusic() const { return music_; }
    [[nodiscard]] bool currentMusicLoops() const { return loop_; }
    [[nodiscard]] bool isEffectLoaded(const std::string& file) const;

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
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return playing_; }
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setPlayerLevels(PlayerLevels levels) override;
    [[nodiscard]] PlayerLevels getPlayerLevels() const override { return levels_; }

  private:
    void record(AudioEvent e);
    std::deque<AudioEvent> events_;
    std::vector<std::string> loaded_;
    std::function<void(const AudioEvent&)> observer_;
    std::string music_;
    bool loop_ = false, playing_ = false, paused_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1;
    PlayerLevels levels_;
    unsigned nextId_ = 1;
};

} // namespace eng
