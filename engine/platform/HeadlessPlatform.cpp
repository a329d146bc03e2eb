#include "platform/HeadlessPlatform.h"

#include "core/Director.h"
#include "data/FileUtils.h"
#include "platform/AssetSearchPaths.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(int widthPixels, int heightPixels, const std::string& storeFolder,
                                   const AppIdentity& identity, UserStore::Durability storeDurability)
{
    FileUtils::instance().setSearchPaths(assetSearchPaths(identity));
    auto audio = std::make_unique<RecordingAudioEngine>();
    audio_ = audio.get();
    AudioEngine::install(std::move(audio));
    UserStore::instance().openAt(storeFolder, storeDurability);
    renderer_ = Renderer::createOffscreen(widthPixels, heightPixels);
    Director& director = Director::instance();
    director.setRenderer(renderer_.get());
    director.setWinSizeInPixels({float(widthPixels), float(heightPixels)});
}

HeadlessPlatform::~HeadlessPlatform()
{
    // The recording backend stays installed: something may still play a
    // sound while the last scene is torn down.
    Director& director = Director::instance();
    if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
    // Saves still on their way reach the store folder before whoever made
    // the folder may remove it.
    UserStore::instance().waitForWrites();
}

void HeadlessPlatform::step(bool draw)
{
    Director& director = Director::instance();
    // Time advances by step, not by measured frame time.
    director.step();
    if (draw) director.drawScene();
}

} // namespace eng
