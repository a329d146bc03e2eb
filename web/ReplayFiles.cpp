// The page's replay files (web/shell/replays.js): a file the player picks is
// written into the in-memory file system and watched from there, read by
// the same reader as the desktop's; a kept run is read back out of it to be
// downloaded.
#include "manager/GameManager.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayLibrary.h"
#include "scenes/ReplaysLayer.h"

#include <emscripten.h>

#include <optional>
#include <string>

namespace {

std::string answer;
// Where the run in progress is copied for a download.
constexpr const char* kInProgressCopy = "/run-in-progress.replay";

} // namespace

extern "C" {

// Watches the replay file at `path`: "" when it plays, else why not.
EMSCRIPTEN_KEEPALIVE const char* astro_replay_open(const char* path)
{
    GameManager* manager = GameManager::sharedGameManager();
    const SceneTypes scene = manager->getCurrentScene();
    if (manager->isWatching() || (scene != kReplaysScene && scene != kTitleScene)) {
        answer = "open a replay from the title or the Replays screen";
        return answer.c_str();
    }
    answer.clear();
    if (!ReplaysLayer::watchFile(path != nullptr ? path : "", answer) && answer.empty()) answer = "cannot be played";
    return answer.c_str();
}

// The file of the newest run: the one in progress when the page was last
// hidden, or else the newest kept; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* astro_replay_latest()
{
    answer.clear();
    const ReplayLibrary library(ReplayLibrary::defaultFolder());
    std::int64_t newest = 0;
    for (const KeptReplay& kept : library.list()) {
        if (kept.slot != KeptReplay::Slot::Recent || (!answer.empty() && kept.recordedAt <= newest)) continue;
        answer = kept.path;
        newest = kept.recordedAt;
    }
    if (const std::optional<Replay> open = library.inProgress(); open && open->recordedAt >= newest) {
        if (replaycodec::writeFile(kInProgressCopy, *open)) answer = kInProgressCopy;
    }
    return answer.c_str();
}

} // extern "C"
