#include "WebGameApplication.h"

#include "app/RecordReplays.h"
#include "manager/GameManager.h"
#include "replay/ReplayLibrary.h"

WebGameApplication::~WebGameApplication()
{
    GameManager* manager = GameManager::sharedGameManager();
    if (online_ && manager->getOnlineBoards() == online_.get()) manager->setOnlineBoards(nullptr);
    if (runs_ && manager->getRunObserver() == runs_.get()) manager->setRunObserver(nullptr);
}

bool WebGameApplication::applicationDidFinishLaunching()
{
    if (!GameApplication::applicationDidFinishLaunching()) return false;
    goOnline();
    ReplayFiles::watchLinked();
    return true;
}

// The recorder's runs go to the boards too, after they are kept here.
void WebGameApplication::goOnline()
{
    ReplayRecorder* recorder = replayRecorder();
    if (!recorder) return;
    online_ = WebOnline::open();
    if (!online_) return;
    GameManager* manager = GameManager::sharedGameManager();
    runs_ = std::make_unique<OnlineRuns>(*online_, *recorder, [recorder] { return recorder->current(); });
    runs_->setPlayerName([manager] { return manager->getRecords().records().playerName(); });
    recorder->setRunFinished([this](const Replay& run) {
        replayLibrary()->keep(run);
        recordReplays()->keep(run, true);
        replaysKept();
        runs_->runRecorded(run);
    });
    manager->setRunObserver(runs_.get());
    // A replay being watched is no run of the player's.
    manager->setWatchingHook([this, recorder, manager](bool watching) {
        if (watching) {
            recorder->detach();
            manager->setRunObserver(nullptr);
        } else {
            recorder->attach();
            manager->setRunObserver(runs_.get());
        }
    });
    manager->setOnlineBoards(online_.get());
}
