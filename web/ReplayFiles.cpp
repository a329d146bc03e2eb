// A file the player picks (web/shell/replays.js) or a link names
// (watch-link.js) is written into the page's file system and watched from
// there, read by the same reader as the desktop's; a kept run is read back
// out of it to be downloaded.
#include "ReplayFiles.h"

#include "manager/GameManager.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayLibrary.h"
#include "scenes/ReplaysLayer.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

EM_JS(void, astro_replays_changed, (), {
    if (Module.engReplays) Module.engReplays.changed();
});
// The linked replay's file, or why the page has none; both "" when the page
// was not opened for one. Freed by the caller.
EM_JS(char*, astro_link_text, (int refusal), {
    const link = Module.engReplayLink;
    const text = (link && (refusal ? link.refusal : link.path)) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, astro_link_refused, (const char* why), {
    if (Module.engReplayLink) Module.engReplayLink.refused(UTF8ToString(why));
});

namespace {

std::string linkText(bool refusal)
{
    char* text = astro_link_text(refusal ? 1 : 0);
    std::string copy = text;
    std::free(text);
    return copy;
}

std::string answer;
// Where the run in progress is copied for a download.
constexpr const char* kInProgressCopy = "/run-in-progress.replay";

} // namespace

void ReplayFiles::keptChanged() { astro_replays_changed(); }

void ReplayFiles::watchLinked()
{
    std::string why = linkText(true);
    const std::string path = linkText(false);
    if (why.empty() && path.empty()) return;
    if (why.empty() && ReplaysLayer::watchFile(path, why)) return;
    if (why.empty()) why = "it cannot be played";
    GameManager* manager = GameManager::sharedGameManager();
    manager->setStorySkipped(true);
    manager->runSceneWithID(kTitleScene);
    astro_link_refused(why.c_str());
}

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
