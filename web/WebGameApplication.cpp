/*
 * Connects the browser game to the online boards: after a successful launch it opens them and sets
 * an observer on the shared GameManager, and kept runs are then passed on to it. Without a
 * recorder or boards, runs_ stays empty and the game goes on without them.
 */
#include "WebGameApplication.h"

#include "app/RecordReplays.h"
#include "manager/GameManager.h"
#include "replay/ReplayLibrary.h"

WebGameApplication::~WebGameApplication()
{
    GameManager* manager = GameManager::sharedGameManager();
    // The manager is given bare pointers, so each is cleared before its object dies, but only if
    // it is still this application's own.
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
    manager->setRunObserver(runs_.get());
    manager->setOnlineBoards(online_.get());
}

void WebGameApplication::runKept(const Replay& run)
{
    ReplayFiles::keptChanged();
    if (runs_) runs_->runRecorded(run);
}

// A replay being watched is no run of the player's.
void WebGameApplication::watchingChanged(bool watching)
{
    // The same observer is put back when watching ends.
    if (runs_) GameManager::sharedGameManager()->setRunObserver(watching ? nullptr : runs_.get());
}
