/*
 * Keeps the state a real backend would have, without sound, and logs the calls made on it as
 * AudioEvents. A method first updates whatever state it changes and then goes through record(),
 * which appends to the bounded log and calls the observer, so an observer that queries the engine
 * sees the state after the call.
 */
#include "audio/RecordingAudioEngine.h"

#include "audio/AudioVolume.h"

#include <algorithm>

namespace eng {

bool RecordingAudioEngine::isEffectLoaded(const std::string& file) const
{
    return std::find(loaded_.begin(), loaded_.end(), file) != loaded_.end();
}

void RecordingAudioEngine::preloadEffect(const std::string& file)
{
    // Preloading twice keeps one entry, so a single unload is enough; the event is recorded both
    // times.
    if (!isEffectLoaded(file)) loaded_.push_back(file);
    record({AudioEvent::Kind::PreloadEffect, file});
}

void RecordingAudioEngine::unloadEffect(const std::string& file)
{
    std::erase(loaded_, file);
    record({AudioEvent::Kind::UnloadEffect, file});
}

// The file need not be preloaded, and playing it does not mark it as loaded.
unsigned RecordingAudioEngine::playEffect(const std::string& file)
{
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 means "nothing played"
    record({AudioEvent::Kind::PlayEffect, file, id});
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) { record({AudioEvent::Kind::StopEffect, {}, id}); }

void RecordingAudioEngine::setEffectsVolume(float volume)
{
    // The event carries the clamped volume, not the one asked for: 1.5 is logged as 1.
    effectsVolume_ = clampVolume(volume);
    record({AudioEvent::Kind::EffectsVolume, {}, 0, false, effectsVolume_});
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record({AudioEvent::Kind::PreloadMusic, file});
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    music_ = file;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    record({AudioEvent::Kind::PlayMusic, file, 0, loop});
}

void RecordingAudioEngine::stopBackgroundMusic()
{
    playing_ = false;
    paused_ = false;
    record({AudioEvent::Kind::StopMusic, {}});
}

// Pausing with nothing playing leaves paused_ alone, so a later resume cannot start music that was
// stopped or never begun. The event is recorded even so.
void RecordingAudioEngine::pauseBackgroundMusic()
{
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
    record({AudioEvent::Kind::PauseMusic, {}});
}

void RecordingAudioEngine::resumeBackgroundMusic()
{
    if (paused_) {
        playing_ = true;
        paused_ = false;
    }
    record({AudioEvent::Kind::ResumeMusic, {}});
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    record({AudioEvent::Kind::MusicVolume, {}, 0, false, musicVolume_});
}

void RecordingAudioEngine::setPlayerLevels(PlayerLevels levels)
{
    levels_ = clampLevels(levels);
    record({AudioEvent::Kind::PlayerLevels, {}, 0, false, levels_.music, levels_.effects});
}

void RecordingAudioEngine::record(AudioEvent e)
{
    // Making room before adding holds the log at kKeptEvents: event 16385 pushes out the first.
    if (events_.size() == kKeptEvents) events_.pop_front();
    events_.push_back(e);
    // Copies: the observer may play a sound itself or replace the observer.
    if (std::function<void(const AudioEvent&)> observer = observer_) observer(e);
}

} // namespace eng
