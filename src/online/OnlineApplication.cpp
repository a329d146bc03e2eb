/*
 * Connects the game to its online service: builds the service and the run handler after the base
 * launch, registers both with the GameManager, and withdraws them at destruction. Runs given to
 * runKept() go on to the handler. Without a store path or a recorder neither is built, and the
 * hooks then do nothing.
 */
#include "online/OnlineApplication.h"

#include "data/UserStore.h"
#include "manager/GameManager.h"

#include <filesystem>

OnlineApplication::~OnlineApplication()
{
    GameManager* manager = GameManager::sharedGameManager();
    // The manager was given plain pointers, so each is taken back, but only while it is still
    // ours.
    if (manager->getOnlineBoards() == service_.get()) manager->setOnlineBoards(nullptr);
    if (runs_ && manager->getRunObserver() == runs_.get()) manager->setRunObserver(nullptr);
}

bool OnlineApplication::applicationDidFinishLaunching()
{
    if (!GameApplication::applicationDidFinishLaunching()) return false;
    const std::string& store = eng::UserStore::instance().filePath();
    ReplayRecorder* recorder = replayRecorder();
    // Without a data folder there is nowhere to keep the key and the queue.
    if (store.empty() || !recorder) return true;
    service_ = std::make_unique<OnlineService>(std::filesystem::path(store).parent_path().string());
    // A wanted server replaces the one in the service's settings; the other settings stay as they
    // are.
    if (!serverWanted_.empty()) {
        OnlineSettings settings = service_->settings();
        settings.server = serverWanted_;
        service_->setSettings(settings);
    }
    GameManager* manager = GameManager::sharedGameManager();
    runs_ = std::make_unique<OnlineRuns>(*service_, *recorder, [recorder] { return recorder->current(); });
    runs_->setPlayerName([manager] { return manager->getRecords().records().playerName(); });
    manager->setRunObserver(runs_.get());
    manager->setOnlineBoards(service_.get());
    return true;
}

void OnlineApplication::runKept(const Replay& run)
{
    if (runs_) runs_->runRecorded(run);
}

// A replay being watched is no run of the player's.
void OnlineApplication::watchingChanged(bool watching)
{
    if (runs_) GameManager::sharedGameManager()->setRunObserver(watching ? nullptr : runs_.get());
}
