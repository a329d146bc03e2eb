// The online boards in the page: the screens' OnlineBoards and OnlineRuns'
// RunSubmitter over the page's client (web/shell/online.js), which talks to
// the leaderboard server that served the page, with fetch and the browser's
// own Ed25519 keys, and keeps the key and the queue of runs in IndexedDB.
// Here the runs are encoded and the client's answers read back as copies:
// nothing waits for the network.
#pragma once

#include "online/RunSubmitter.h"
#include "records/OnlineBoards.h"

#include <memory>
#include <vector>

class WebOnline final : public OnlineBoards, public RunSubmitter {
  public:
    // The last few runs played before the player was asked wait for the answer.
    static constexpr std::size_t kUnaskedKept = 8;

    // The client, when the page was served by a leaderboard server (none
    // otherwise: the page has no server to talk to).
    static std::unique_ptr<WebOnline> open();

    [[nodiscard]] OnlineSettings settings() const override;
    void setSettings(const OnlineSettings& settings) override;
    [[nodiscard]] OnlineStatus status() const override;
    [[nodiscard]] bool questionPending() const override;
    void answerQuestion(Answer answer) override;
    void requestBoard(const std::string& board, bool week) override;
    [[nodiscard]] BoardView board(const std::string& board, bool week) const override;
    void requestReplay(std::int64_t run) override;
    [[nodiscard]] DownloadView download(std::int64_t run) const override;

    void setPlayerName(std::string name) override;
    int runStarting() override;
    void runFinished(int handle, Replay run) override;
    void runAbandoned(int handle) override;

  private:
    explicit WebOnline(std::string server) : server_(std::move(server)) {}
    void enqueue(int handle, const Replay& run);

    std::string server_;
    int nextHandle_ = 1;
    std::vector<Replay> unasked_;
};
