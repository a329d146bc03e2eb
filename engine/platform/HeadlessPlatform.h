// Sets the engine up without a window or sound device: the program's search
// paths next to the executable, the recording audio backend, a store folder,
// and an off-screen renderer of the given pixel size (for screenshots). A
// store folder that is thrown away after the run need not survive a power cut.
#pragma once

#include "audio/RecordingAudioEngine.h"
#include "data/UserStore.h"
#include "platform/AppIdentity.h"
#include "render/Renderer.h"

#include <memory>
#include <string>

namespace eng {

class HeadlessPlatform {
  public:
    HeadlessPlatform(int widthPixels, int heightPixels, const std::string& storeFolder, const AppIdentity& identity,
                     UserStore::Durability storeDurability = UserStore::Durability::Durable);
    ~HeadlessPlatform();
    [[nodiscard]] RecordingAudioEngine& audio() { return *audio_; }
    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    // One fixed step of the game clock, then (when asked) a drawn frame.
    void step(bool draw);

  private:
    RecordingAudioEngine* audio_ = nullptr; // owned by AudioEngine::install
    std::unique_ptr<Renderer> renderer_;
};

} // namespace eng
