#include "audio/AudioEngine.h"

#include "audio/RecordingAudioEngine.h"

#include <utility>

namespace eng {

namespace {

// The installed backend. Empty until the first instance() or install().
std::unique_ptr<AudioEngine>& backendSlot()
{
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}

} // namespace

// Anything that plays a sound before a platform installs a backend gets a
// silent recorder rather than a crash.
AudioEngine& AudioEngine::instance()
{
    std::unique_ptr<AudioEngine>& backend = backendSlot();
    if (!backend) backend = std::make_unique<RecordingAudioEngine>();
    return *backend;
}

std::unique_ptr<AudioEngine> AudioEngine::install(std::unique_ptr<AudioEngine> backend)
{
    return std::exchange(backendSlot(), std::move(backend));
}

} // namespace eng
