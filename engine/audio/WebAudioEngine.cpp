/*
 * Plays the game's sound through a JavaScript object on the page, reached by the small EM_JS
 * bridges below. Effects are decoded or handed over once per file name and kept as integer handles
 * in sounds_; playEffect() turns a handle into a running effect with an id of its own, unless it
 * joins a start made moments before. Music goes by track name instead and needs no handle. Whether
 * music is playing or paused is tracked on this side, and volumes are multiplied out here before
 * the page gets them.
 */
#include "audio/WebAudioEngine.h"

#include "audio/AudioVolume.h"
#include "audio/MixLevels.h"
#include "audio/PcmSound.h"
#include "data/FileUtils.h"

#include <emscripten.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

// The page side lives in web/shell/audio.js (Module.engAudio).
// clang-format off
EM_JS(int, eng_audio_add, (int channels, int rate, const std::int16_t* samples, int frames),
      { return Module.engAudio ? Module.engAudio.add(channels, rate, HEAP16.subarray(samples >> 1, (samples >> 1) + channels * frames)) : 0; });
EM_JS(int, eng_audio_add_encoded, (const char* bytes, int length),
      { return Module.engAudio ? Module.engAudio.addEncoded(HEAPU8.slice(bytes, bytes + length)) : 0; });
EM_JS(void, eng_audio_remove, (int sound), { if (Module.engAudio) Module.engAudio.remove(sound); });
EM_JS(void, eng_audio_play, (int sound, unsigned id), { if (Module.engAudio) Module.engAudio.play(sound, id); });
EM_JS(void, eng_audio_stop, (unsigned id), { if (Module.engAudio) Module.engAudio.stop(id); });
EM_JS(int, eng_audio_music_known, (const char* track), { return Module.engAudio && Module.engAudio.hasTrack(UTF8ToString(track)) ? 1 : 0; });
EM_JS(void, eng_audio_music_fetch, (const char* track), { if (Module.engAudio) Module.engAudio.fetchTrack(UTF8ToString(track)); });
EM_JS(void, eng_audio_music, (const char* track, int loop), { if (Module.engAudio) Module.engAudio.music(UTF8ToString(track), !!loop); });
EM_JS(void, eng_audio_music_stop, (), { if (Module.engAudio) Module.engAudio.musicStop(); });
EM_JS(void, eng_audio_music_pause, (int paused), { if (Module.engAudio) Module.engAudio.musicPause(!!paused); });
// `music` picks what the volume applies to: 0 for effects, 1 for music.
EM_JS(void, eng_audio_volume, (int music, float volume), { if (Module.engAudio) Module.engAudio.volume(!!music, volume); });
// clang-format on

namespace eng {

namespace {

// The steps of one displayed frame run within a few milliseconds, and the
// next frame comes at least 8 ms later even on a 120 Hz screen.
constexpr std::uint64_t kSameFrameMicroseconds = 4000;

// emscripten_get_now() counts in milliseconds with a fraction, so 12.5 becomes 12500.
std::uint64_t nowMicroseconds() { return std::uint64_t(emscripten_get_now() * 1000.0); }

// A file that cannot be opened gives an empty string, which decode() turns into handle 0.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The browser's build holds each effect as Ogg Vorbis beside the name the
// game asks for ("sfx_logo.wav" is "sfx_logo.ogg"): the page decodes it off
// its thread. A WAV is handed over as 16-bit PCM. 0 when the file is missing
// or does not decode.
int decode(const std::string& file)
{
    const std::size_t dot = file.find_last_of('.');
    // Only a name ending in exactly ".wav" is looked up as Ogg first. Once the .ogg is found the
    // WAV is no longer considered, even if the .ogg reads as empty.
    if (dot != std::string::npos && file.substr(dot) == ".wav") {
        const std::string ogg = FileUtils::instance().fullPathForFilename(file.substr(0, dot) + ".ogg");
        if (!ogg.empty()) {
            const std::string bytes = readWhole(ogg);
            return bytes.empty() ? 0 : eng_audio_add_encoded(bytes.data(), int(bytes.size()));
        }
    }
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) return 0;
    // The temporary string lives until decode() returns, which is long enough because PcmSound
    // holds its own samples.
    const std::optional<PcmSound> sound = PcmSound::decode(readWhole(path));
    if (!sound) return 0;
    return eng_audio_add(sound->channels, sound->rate, sound->samples.data(), int(sound->frames()));
}

// The page knows a track by its name without folder and extension: the game
// asks for "bgm_title.mp4", the page streams its "bgm_title".
std::string trackName(const std::string& file)
{
    // The folder goes first, so that a dot in a folder name cannot cut the track name:
    // "v1.2/theme" gives "theme". A name without a dot is kept whole.
    const std::size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

} // namespace

WebAudioEngine::WebAudioEngine() : starts_(kSameFrameMicroseconds)
{
    // The page starts both at unity; the mix levels apply from the first sound.
    eng_audio_volume(0, effectsVolume_ * levels_.effects * MixLevels::kEffects);
    eng_audio_volume(1, musicVolume_ * levels_.music * MixLevels::kMusic);
}

WebAudioEngine::~WebAudioEngine()
{
    eng_audio_music_stop();
    for (const auto& [file, sound] : sounds_) {
        // 0 marks a file that failed, so the page has nothing to remove for it.
        if (sound != 0) eng_audio_remove(sound);
    }
}

int WebAudioEngine::sound(const std::string& file)
{
    auto it = sounds_.find(file);
    // Looking up before emplace matters: decode() would otherwise run on each call, as its result
    // is an argument. A failed name is tried again only after release() has dropped it.
    if (it == sounds_.end()) it = sounds_.emplace(file, decode(file)).first;
    return it->second;
}

void WebAudioEngine::release(const std::string& file)
{
    const auto it = sounds_.find(file);
    if (it == sounds_.end()) return;
    if (it->second != 0) eng_audio_remove(it->second);
    sounds_.erase(it);
    // playEffect() asks starts_ by file name, so the name has to go from there along with the
    // handle.
    starts_.forget(file);
}

void WebAudioEngine::preloadEffect(const std::string& file) { sound(file); }

void WebAudioEngine::unloadEffect(const std::string& file) { release(file); }

unsigned WebAudioEngine::playEffect(const std::string& file)
{
    const int handle = sound(file);
    if (handle == 0) return 0;
    // Read after sound(), since a first use may spend longer decoding than the window that joins
    // two starts.
    const std::uint64_t now = nowMicroseconds();
    // A joined start plays nothing new and returns the earlier id, so two callers may hold the
    // same id and either one's stopEffect() ends the sound for both.
    if (const unsigned joined = starts_.playing(file, now)) return joined;
    const unsigned id = nextEffect_++;
    // 0 means that nothing played, so the id after 4294967295 is 1.
    if (nextEffect_ == 0) nextEffect_ = 1;
    eng_audio_play(handle, id);
    starts_.started(file, id, now);
    return id;
}

void WebAudioEngine::stopEffect(unsigned id)
{
    starts_.stopped(id);
    eng_audio_stop(id);
}

void WebAudioEngine::setEffectsVolume(float volume)
{
    // The three factors multiply: a volume of 0.5 at a player level of 0.5 plays at a quarter of
    // the mix level.
    effectsVolume_ = clampVolume(volume);
    eng_audio_volume(0, effectsVolume_ * levels_.effects * MixLevels::kEffects);
}

void WebAudioEngine::preloadBackgroundMusic(const std::string& file) { eng_audio_music_fetch(trackName(file).c_str()); }

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    const std::string track = trackName(file);
    musicPaused_ = false;
    // The page is asked first, because a track it does not have must report not playing. In that
    // case the previous track is stopped too, or it would go on sounding while this engine says
    // there is no music.
    musicPlaying_ = eng_audio_music_known(track.c_str()) != 0;
    if (!musicPlaying_) {
        eng_audio_music_stop();
        return;
    }
    eng_audio_music(track.c_str(), loop ? 1 : 0);
}

void WebAudioEngine::stopBackgroundMusic()
{
    musicPlaying_ = musicPaused_ = false;
    eng_audio_music_stop();
}

void WebAudioEngine::pauseBackgroundMusic()
{
    // musicPlaying_ stays set during a pause: the two flags together mean a paused track, which is
    // what resumeBackgroundMusic() looks for. Stopping clears both, so a resume after a stop does
    // nothing.
    if (!musicPlaying_) return;
    musicPaused_ = true;
    eng_audio_music_pause(1);
}

void WebAudioEngine::resumeBackgroundMusic()
{
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    eng_audio_music_pause(0);
}

void WebAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    eng_audio_volume(1, musicVolume_ * levels_.music * MixLevels::kMusic);
}

void WebAudioEngine::setPlayerLevels(PlayerLevels levels)
{
    // The levels are stored before either volume is sent, as both products read them. The game's
    // own volumes stay as they were, so the getters still return what the game set.
    levels_ = clampLevels(levels);
    eng_audio_volume(0, effectsVolume_ * levels_.effects * MixLevels::kEffects);
    eng_audio_volume(1, musicVolume_ * levels_.music * MixLevels::kMusic);
}

} // namespace eng
