// The browser's backend on WebAudio. Effects are Ogg Vorbis files the page
// decodes off its thread as soon as the game preloads them (a WAV is decoded
// in the game and handed over as PCM). Music is not in the
// game's files: the page streams each track from its own file, fetched when
// it is first asked for (preloaded or played) and decoded by the browser as
// it plays, so no track is ever held decoded. The page plays once its audio
// is unlocked by the first touch, click or key (web/shell/audio.js); until
// then effects are silent and the music asked for starts at the unlock. An
// effect that is missing or does not decode plays as silence (playEffect
// returns 0); a track the page does not have reports not playing. Music and
// effects play at the mix levels of MixLevels, and the page limits the sum;
// an effect asked for again within the same frame joins the first start.
// Paused music does not count as playing. Volumes are clamped to 0..1.
#pragma once

#include "audio/AudioEngine.h"
#include "audio/CoincidentStarts.h"

#include <map>
#include <string>

namespace eng {

class WebAudioEngine : public AudioEngine {
  public:
    WebAudioEngine();
    ~WebAudioEngine() override;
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
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setPlayerLevels(PlayerLevels levels) override;
    [[nodiscard]] PlayerLevels getPlayerLevels() const override { return levels_; }

  private:
    // The page's handle of a decoded sound; 0 for one that failed (kept, so
    // a missing sound is looked up once).
    int sound(const std::string& file);
    void release(const std::string& file);

    std::map<std::string, int> sounds_;
    CoincidentStarts starts_;
    unsigned nextEffect_ = 1;
    bool musicPlaying_ = false, musicPaused_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1;
    PlayerLevels levels_;
};

} // namespace eng
