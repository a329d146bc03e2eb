// Runs waiting to go to the server, one file each in a folder of the data
// folder ("online-queue"), so a run made offline, or one the program was
// closed on before the server answered, is sent later. Every file is written
// whole and atomically; one that does not read is set aside and skipped. The
// queue is bounded: past kMaxRuns the oldest run goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct QueuedRun {
    std::string id;    // the file's name; the queue's order
    std::string board; // "game" or "A-L": what the run is
    std::vector<std::uint8_t> replay;
    std::int64_t gameMs = 0; // the replay's game time
    // The ticket the run was played under, and when it was issued (ms since
    // 1970 on this machine's clock); empty when the run had none.
    std::string ticket;
    std::int64_t ticketAtMs = 0;
    // The server took it and is verifying it: only the verdict is missing.
    std::int64_t submission = 0;
};

class RunQueue {
  public:
    static constexpr const char* kFolderName = "online-queue";
    static constexpr std::size_t kMaxRuns = 50;

    explicit RunQueue(std::string folder);

    // Adds a run (giving it its id); returns how many of the oldest runs had
    // to go to make room. `run.id` is set.
    std::size_t add(QueuedRun& run);
    [[nodiscard]] std::optional<QueuedRun> oldest() const;
    // Writes a run's changed ticket or submission.
    bool update(const QueuedRun& run);
    void remove(const QueuedRun& run);
    [[nodiscard]] std::size_t size() const;

  private:
    [[nodiscard]] std::vector<std::string> ids() const;
    [[nodiscard]] std::string pathOf(const std::string& id) const;

    std::string folder_;
};
