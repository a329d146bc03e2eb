// The game's side of the online boards: one thread that takes tickets, sends
// finished runs with their replays and reads boards, so that play never
// waits for the network. The game hands work over and reads what came back
// (status(), board()); both only lock a mutex for a copy.
//
// Runs go through the queue on disk (RunQueue), so a run made offline, or
// one the program was closed on, goes out later. A run is sent only once its
// ticket is as old as the run's game time: the server refuses a run longer
// than the time since its ticket, so a queued run that had to take a fresh
// ticket waits its own length first. A refusal that is about the run ends
// it with its reason; a server that cannot be reached, answers garbage or is
// busy is tried again later with growing pauses.
#pragma once

#include "online/ClientIdentity.h"
#include "online/RunQueue.h"
#include "online/RunSubmitter.h"
#include "records/OnlineBoards.h"

#include "replay/Replay.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

class ServerLink;

class OnlineService final : public OnlineBoards, public RunSubmitter {
  public:
    struct Options {
        // How long a run must wait for its ticket to age, per millisecond of
        // its game time (1: the server's rule; tests shorten it).
        double gameTimeScale = 1.0;
        // Time-outs of one request.
        int connectSeconds = 3;
        int readSeconds = 10;
        // The pause after a failed attempt doubles from the first to the last.
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds lastRetry{60000};
    };
    static constexpr std::size_t kVerdictsKept = 20;
    static constexpr std::size_t kMaxReplayBytes = 2u << 20;
    static constexpr const char* kStatusFile = "online-status.json";
    static constexpr std::size_t kUnaskedKept = 8;

    OnlineService(std::string dataFolder, Options options);
    explicit OnlineService(std::string dataFolder) : OnlineService(std::move(dataFolder), Options{}) {}
    // Ends a request in progress and joins the thread.
    ~OnlineService();
    OnlineService(const OnlineService&) = delete;
    OnlineService& operator=(const OnlineService&) = delete;

    [[nodiscard]] const std::string& dataFolder() const { return folder_; }
    [[nodiscard]] OnlineSettings settings() const override;
    // Saves the player's choice and starts or stops sending.
    void setSettings(const OnlineSettings& settings) override;
    // The name the player's runs go under (registered before the first run).
    void setPlayerName(std::string name) override;

    // A run starts: a ticket is taken for it now (when publishing), so that
    // its whole length counts. Returns the handle to finish it with.
    int runStarting() override;
    // A run ended: queued with the ticket taken at its start and sent.
    // Before the player was asked it waits in memory for the answer (the
    // last few only); after "never", or with no server set, nothing is kept.
    void runFinished(int handle, Replay run) override;

    // A run started with runStarting() ended with nothing to send (a level
    // restarted, a game left): its ticket is let go.
    void runAbandoned(int handle) override;

    [[nodiscard]] OnlineStatus status() const override;
    [[nodiscard]] bool questionPending() const override;
    void answerQuestion(Answer answer) override;

    // Reads of the boards; the answer comes into board() / download().
    void requestBoard(const std::string& board, bool week) override;
    [[nodiscard]] BoardView board(const std::string& board, bool week) const override;
    void requestReplay(std::int64_t run) override;
    [[nodiscard]] DownloadView download(std::int64_t run) const override;

    // Wakes the thread for the queue now (the network came back).
    void retryNow();

  private:
    struct TakeTicket {
        int handle;
    };
    struct Enqueue {
        int handle;
        Replay run;
    };
    struct Forget {
        int handle;
    };
    struct ReadBoard {
        std::string board;
        bool week;
    };
    struct ReadReplay {
        std::int64_t run;
    };
    using Job = std::variant<TakeTicket, Enqueue, Forget, ReadBoard, ReadReplay>;
    struct Ticket {
        std::string nonce;
        std::int64_t atMs = 0;
    };

    void post(Job job);
    void loop();
    void handle(TakeTicket& job);
    void handle(Enqueue& job);
    void handle(Forget& job) { tickets_.erase(job.handle); }
    void handle(ReadBoard& job);
    void handle(ReadReplay& job);
    // One step of sending the queue; how long until the next.
    std::chrono::milliseconds sendNext();
    std::chrono::milliseconds submit(QueuedRun& run);
    std::chrono::milliseconds poll(QueuedRun& run);
    std::chrono::milliseconds failed(const std::string& error);
    std::chrono::milliseconds retryAfter(int seconds, const std::string& error);
    void succeeded();
    void conclude(const QueuedRun& run, OnlineVerdict verdict);
    bool ensureRegistered();
    std::optional<Ticket> freshTicket();
    ServerLink* link();
    bool openIdentity();
    void loadStatus();
    void saveStatus();

    const std::string folder_;
    const Options options_;
    RunQueue queue_;

    mutable std::mutex mutex_; // guards everything below up to the thread's own
    std::condition_variable wake_;
    std::deque<Job> inbox_;
    bool stopping_ = false;
    bool retryNow_ = false;
    OnlineSettings settings_;
    std::string playerName_;
    int nextHandle_ = 1;
    OnlineStatus status_;
    std::map<std::pair<std::string, bool>, BoardView> boards_;
    std::map<std::int64_t, DownloadView> downloads_;
    std::vector<Replay> unasked_; // runs waiting for the question's answer

    std::mutex linkMutex_; // guards link_ against cancel from the game's thread
    std::unique_ptr<ServerLink> link_;

    // The thread's own.
    std::optional<ClientIdentity> identity_;
    std::map<int, Ticket> tickets_;
    std::chrono::milliseconds retry_{0};
    std::chrono::steady_clock::time_point quietUntil_{};

    std::thread thread_;
};
