#include "audio/SdlAudioEngine.h"

#include "audio/AudioVolume.h"
#include "audio/CoincidentStarts.h"
#include "audio/MixLevels.h"
#include "audio/OutputLimiter.h"
#include "data/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kChunkBytes = 1024;
constexpr int kMixingChannels = 16; // effects that can sound at once
// Float, so that music and effects may add up past full scale in the mixer
// (16-bit mixing flattens the sum there, which crackles) and the limiter
// brings the sum back under it.
constexpr SDL_AudioFormat kFormat = AUDIO_F32SYS;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

int mixerVolume(float volume) { return int(std::lround(volume * float(MIX_MAX_VOLUME))); }

// What the audio thread does to each buffer after the mixer has summed
// music and effects: limit it, and count it.
struct OutputStage {
    OutputStage(int rate, int channels) : limiter(rate, channels, MixLevels::kCeiling), channels(channels) {}
    OutputLimiter limiter;
    int channels;
    std::atomic<std::uint64_t> buffers{0};
};

void finishBuffer(void* stage, Uint8* stream, int bytes)
{
    auto* output = static_cast<OutputStage*>(stage);
    const std::size_t frameBytes = sizeof(float) * std::size_t(output->channels);
    output->limiter.process(reinterpret_cast<float*>(stream), std::size_t(bytes) / frameBytes);
    output->buffers.fetch_add(1);
}

// Null when the name resolves to nothing or the file does not decode.
ChunkPtr loadChunk(const std::string& file)
{
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    return ChunkPtr(path.empty() ? nullptr : Mix_LoadWAV(path.c_str()));
}

MusicPtr loadMusic(const std::string& file)
{
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    return MusicPtr(path.empty() ? nullptr : Mix_LoadMUS(path.c_str()));
}

// ALSA's error handler, quiet (its arguments are a printf format's).
void quietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...)
{
}

} // namespace

struct SdlAudioEngine::Impl {
    // By the name asked for; a null chunk remembers a file that failed, so a
    // missing sound costs no disk look-up each time it is played.
    std::map<std::string, ChunkPtr> chunks;
    // The effect id last started on each mixing channel; 0 for none.
    std::vector<unsigned> channelIds;
    unsigned nextId = 1;
    // The track playing (or last played) and one preloaded for later; the
    // playing one is always `current`, so replacing the preload never cuts it.
    MusicPtr current;
    std::string currentFile;
    MusicPtr preloaded;
    std::string preloadedFile;
    // Made once the device has said how many channels it opened with.
    std::unique_ptr<OutputStage> output;
    // Effects started before the mixer has filled another buffer begin on
    // the same sample: an identical one joins the first.
    CoincidentStarts starts{1};

    Mix_Chunk* chunk(const std::string& file)
    {
        auto it = chunks.find(file);
        if (it == chunks.end()) it = chunks.emplace(file, loadChunk(file)).first;
        return it->second.get();
    }
};

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create()
{
    // Without a sound card, ALSA's default handler prints a line for every
    // step of its failed search on standard error; the caller says in one
    // line of its own that the game plays silently.
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        snd_lib_error_set_handler(nullptr);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    const bool opened = Mix_OpenAudio(kFrequency, kFormat, kChannelsOut, kChunkBytes) == 0;
    snd_lib_error_set_handler(nullptr);
    if (!opened) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    engine->impl_ = std::make_unique<Impl>();
    engine->impl_->channelIds.assign(std::size_t(Mix_AllocateChannels(kMixingChannels)), 0);
    int rate = kFrequency, channels = kChannelsOut;
    Uint16 format = kFormat;
    Mix_QuerySpec(&rate, &format, &channels);
    engine->impl_->output = std::make_unique<OutputStage>(rate, channels);
    Mix_SetPostMix(finishBuffer, engine->impl_->output.get());
    return engine;
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (!impl_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    impl_.reset(); // frees every chunk and track while the device is still open
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::preloadEffect(const std::string& file) { impl_->chunk(file); }

void SdlAudioEngine::unloadEffect(const std::string& file)
{
    const auto it = impl_->chunks.find(file);
    if (it == impl_->chunks.end()) return;
    if (Mix_Chunk* chunk = it->second.get()) {
        for (int channel = 0; channel < int(impl_->channelIds.size()); ++channel) {
            if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
        }
    }
    impl_->chunks.erase(it);
    impl_->starts.forget(file);
}

unsigned SdlAudioEngine::playEffect(const std::string& file)
{
    Mix_Chunk* chunk = impl_->chunk(file);
    if (chunk == nullptr) return 0;
    // Read before the start, so a buffer mixed meanwhile only keeps a later
    // copy apart, never joins one to a sound already under way.
    const std::uint64_t now = impl_->output->buffers.load();
    if (const unsigned joined = impl_->starts.playing(file, now)) return joined;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return 0; // every channel busy
    Mix_Volume(channel, mixerVolume(effectsVolume_ * levels_.effects * MixLevels::kEffects));
    const unsigned id = impl_->nextId++;
    if (impl_->nextId == 0) impl_->nextId = 1;
    if (std::size_t(channel) >= impl_->channelIds.size()) impl_->channelIds.resize(std::size_t(channel) + 1, 0);
    impl_->channelIds[std::size_t(channel)] = id;
    impl_->starts.started(file, id, now);
    return id;
}

// An id whose channel has since started another effect is no longer there.
void SdlAudioEngine::stopEffect(unsigned id)
{
    if (id == 0) return;
    std::vector<unsigned>& ids = impl_->channelIds;
    for (std::size_t channel = 0; channel < ids.size(); ++channel) {
        if (ids[channel] != id) continue;
        Mix_HaltChannel(int(channel));
        ids[channel] = 0;
        impl_->starts.stopped(id);
        return;
    }
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    Mix_Volume(-1, mixerVolume(effectsVolume_ * levels_.effects * MixLevels::kEffects));
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    if (file == impl_->currentFile || file == impl_->preloadedFile) return;
    impl_->preloaded = loadMusic(file);
    impl_->preloadedFile = file;
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    Mix_HaltMusic();
    if (file != impl_->currentFile) {
        impl_->current.reset();
        if (file == impl_->preloadedFile) {
            impl_->current = std::move(impl_->preloaded);
            impl_->preloadedFile.clear();
        } else {
            impl_->current = loadMusic(file);
        }
        impl_->currentFile = file;
    }
    if (!impl_->current) return; // missing or undecodable: silence
    Mix_VolumeMusic(mixerVolume(musicVolume_ * levels_.music * MixLevels::kMusic));
    Mix_PlayMusic(impl_->current.get(), loop ? -1 : 1);
}

void SdlAudioEngine::stopBackgroundMusic() { Mix_HaltMusic(); }

void SdlAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_ * levels_.music * MixLevels::kMusic));
}

void SdlAudioEngine::setPlayerLevels(PlayerLevels levels)
{
    levels_ = clampLevels(levels);
    Mix_Volume(-1, mixerVolume(effectsVolume_ * levels_.effects * MixLevels::kEffects));
    Mix_VolumeMusic(mixerVolume(musicVolume_ * levels_.music * MixLevels::kMusic));
}

} // namespace eng
