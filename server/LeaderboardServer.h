// The HTTP side: the JSON API under /api, the leaderboard page at / and the
// browser build at /play/. Every request's body is read by Requests; every
// number it lists comes from the store.
#pragma once

#include "LeaderboardStore.h"
#include "RateLimiter.h"
#include "RunVerifier.h"
#include "TopPages.h"
#include "VerificationWorkers.h"

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

struct ServerSettings {
    std::int64_t queueLimit = 1000;
    double ratePerSecond = 2;
    double rateBurst = 20;
    int httpThreads = 64;
    std::string pageFolder; // the leaderboard page; empty: none
    std::string webFolder;  // the browser build; empty: none
};

class LeaderboardServer {
  public:
    using Clock = std::function<std::int64_t()>; // wall time, milliseconds

    // `workers` may be null (no verification in this process): queued jobs
    // then wait for a worker process. `topPages` is told of the runs this
    // process lists.
    LeaderboardServer(LeaderboardStore& store, RunVerifier& verifier, VerificationWorkers* workers, TopPages& topPages,
                      ServerSettings settings, Clock clock);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // The port bound (a free one when `port` is 0), or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not.
    bool run();
    void stop();

  private:
    void routes();
    bool limited(const httplib::Request& request, httplib::Response& response, const std::string& key);
    void postTicket(const httplib::Request& request, httplib::Response& response);
    void postName(const httplib::Request& request, httplib::Response& response);
    void postSubmission(const httplib::Request& request, httplib::Response& response);
    void getSubmission(const httplib::Request& request, httplib::Response& response);
    void getBoard(const httplib::Request& request, httplib::Response& response);
    void getStanding(const httplib::Request& request, httplib::Response& response);
    void getReplay(const httplib::Request& request, httplib::Response& response);
    void getInfo(const httplib::Request& request, httplib::Response& response);
    void refuse(httplib::Response& response, int status, const std::string& key, const RunRefusal& refusal,
                const std::vector<std::uint8_t>& replay);

    LeaderboardStore& store_;
    RunVerifier& verifier_;
    VerificationWorkers* workers_;
    ServerSettings settings_;
    Clock clock_;
    RateLimiter byKey_;
    RateLimiter byAddress_;
    std::unique_ptr<httplib::Server> http_;
    TopPages& topPages_;
    int listenSocket_ = -1;
};
