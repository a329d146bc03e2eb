#include "app/RecordReplays.h"

#include "records/RecordKeeper.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayLibrary.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kExtension = ".replay";

bool isRunFile(const std::string& name)
{
    return name.size() > kPrefix.size() + kExtension.size() && name.starts_with(kPrefix) && name.ends_with(kExtension);
}

std::string stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (::gmtime_r(&now, &utc) == nullptr) return "0";
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

RecordReplays::RecordReplays(std::string folder, RecordKeeper& keeper) : folder_(std::move(folder)), keeper_(keeper) {}

std::string RecordReplays::pathOf(const std::string& file) const { return (fs::path(folder_) / file).string(); }

// Two runs in one second (a level the data lacks ends one at once) get a
// number after the time.
void RecordReplays::runStarted()
{
    const std::string base = std::string(kPrefix) + stamp();
    const std::vector<std::string> named = keeper_.records().replayFiles();
    std::string name = base + std::string(kExtension);
    for (int n = 2;; ++n) {
        // Taken when a file or an entry has it or one of its levels.
        const std::string stem = name.substr(0, name.size() - kExtension.size()) + "-";
        std::error_code ec;
        const bool taken = name == current_ || fs::exists(pathOf(name), ec) ||
                           std::any_of(named.begin(), named.end(),
                                       [&](const std::string& file) { return file == name || file.starts_with(stem); });
        if (!taken) break;
        name = base + "-" + std::to_string(n) + std::string(kExtension);
    }
    current_ = name;
    keeper_.setRunReplay(name);
}

// The run's own file, or one of its levels' ("<stem>-A-L.replay": another
// run of the same second, "<stem>-2.replay", is not one).
bool RecordReplays::ofCurrentRun(const std::string& file) const
{
    if (current_.empty()) return false;
    if (file == current_) return true;
    const std::string stem = current_.substr(0, current_.size() - kExtension.size());
    if (file.size() != stem.size() + 4 + kExtension.size() || !file.starts_with(stem + "-") ||
        !file.ends_with(kExtension))
        return false;
    const std::string_view level(file.data() + stem.size() + 1, 3);
    return level[0] >= '1' && level[0] <= '8' && level[1] == '-' && level[2] >= '1' && level[2] <= '4';
}

void RecordReplays::keep(const Replay& run, bool ended)
{
    if (current_.empty() || run.segments.empty()) return;
    const std::vector<std::string> named = keeper_.records().replayFiles();
    const auto isNamed = [&named](const std::string& file) {
        return std::find(named.begin(), named.end(), file) != named.end();
    };
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // At game over the run ends before its game enters the table.
    if (isNamed(current_) || keeper_.records().placeFor(run.end.score)) replaycodec::writeFile(pathOf(current_), run);
    for (std::size_t i = 0; i < run.segments.size(); ++i) {
        const ReplayLevelStart& start = run.segments[i].start;
        const std::string level = RecordKeeper::levelReplayFile(current_, start.area, start.level);
        if (run.segments[i].stars > 0 && isNamed(level))
            replaycodec::writeFile(pathOf(level), ReplayLibrary::levelReplay(run, i));
    }
    tidy();
    // At game over the game enters the table right after this: the next
    // tidy leaves its file only if it did.
    if (ended) current_.clear();
}

void RecordReplays::tidy()
{
    const std::vector<std::string> named = keeper_.records().replayFiles();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isRunFile(name) || ofCurrentRun(name)) continue;
        if (std::find(named.begin(), named.end(), name) == named.end()) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
    const bool dropped = keeper_.records().dropReplays([this](const std::string& file) {
        std::error_code missing;
        return !ofCurrentRun(file) && !fs::is_regular_file(pathOf(file), missing);
    });
    if (dropped) keeper_.save();
}

bool RecordReplays::watch(const std::string& file)
{
    Replay replay;
    std::string error;
    if (!replaycodec::readFile(pathOf(file), replay, error)) {
        if (keeper_.records().dropReplays([&file](const std::string& named) { return named == file; })) keeper_.save();
        return false;
    }
    watch_ = ReplayWatch::start(std::move(replay), kRecordsScene);
    return watch_ != nullptr;
}
