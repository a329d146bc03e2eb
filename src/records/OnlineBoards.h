// The online boards as the screens see them: what the player chose, how the
// runs sent fared, and the boards and replays read from the server. The
// desktop's online client (src/online) and the browser's implement it; the
// screens only read copies and ask for more, never wait.
#pragma once

#include "records/OnlineSettings.h"

#include <cstdint>
#include <string>
#include <vector>

// What became of one run sent to the server.
struct OnlineVerdict {
    std::string board; // "game" or "A-L"
    bool accepted = false;
    long long score = 0; // the score the server verified
    int stars = 0;
    std::string reason; // why it was refused
    std::int64_t atMs = 0;
};

struct BoardEntryView {
    int rank = 0;
    std::string name;
    std::string key;
    std::int64_t run = 0; // its replay: GET /api/runs/ID/replay
    long long score = 0;
    int stars = 0;
    int levels = 0;
    std::int64_t gameMs = 0;
    bool reachedEnding = false;
    bool mine = false;
};

struct BoardView {
    enum class State { Loading, Ready, Failed };
    State state = State::Loading;
    std::vector<BoardEntryView> top;
    // The player's own entry and its neighbours (empty when not on it).
    std::vector<BoardEntryView> around;
    int ownRank = 0;
    std::string error;
};

struct DownloadView {
    enum class State { Loading, Ready, Failed };
    State state = State::Loading;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

struct OnlineStatus {
    OnlineSettings settings;
    std::size_t queued = 0;
    std::size_t dropped = 0;             // runs that went to make room, ever
    std::string lastError;               // one line, empty after a success
    bool waiting = false;                // the next run waits for its ticket to age
    std::vector<OnlineVerdict> verdicts; // newest first
};

class OnlineBoards {
  public:
    enum class Answer { Yes, NotNow, Never };

    // What the screens say when there are no boards (a desktop without a
    // data folder, a page not served by a leaderboard server) and when no
    // server is set (only the command line sets one).
    static constexpr const char* kNoBoardsText = "NO ONLINE BOARDS HERE";
    static constexpr const char* kNoServerText = "NO SERVER: START WITH --server URL";

    virtual ~OnlineBoards() = default;

    [[nodiscard]] virtual OnlineSettings settings() const = 0;
    // Saves the player's choice and starts or stops sending.
    virtual void setSettings(const OnlineSettings& settings) = 0;
    [[nodiscard]] virtual OnlineStatus status() const = 0;

    // A run would have gone out but the player was never asked: the
    // question is due (publish your runs under your name at this server?).
    [[nodiscard]] virtual bool questionPending() const = 0;
    // Yes sends the runs that waited for the answer; the others drop them,
    // and Never stops the question for good.
    virtual void answerQuestion(Answer answer) = 0;

    // Reads of the boards ("game" or "A-L", all time or this week); the
    // answer comes into board() and download() later.
    virtual void requestBoard(const std::string& board, bool week) = 0;
    [[nodiscard]] virtual BoardView board(const std::string& board, bool week) const = 0;
    virtual void requestReplay(std::int64_t run) = 0;
    [[nodiscard]] virtual DownloadView download(std::int64_t run) const = 0;
};
