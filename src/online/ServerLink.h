// One leaderboard server as the online thread speaks to it: a request and
// its answer, bounded in time and size. Whatever comes back (nothing,
// garbage, an endless body) ends as an Answer; nothing here throws or waits
// longer than its time-outs.
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

struct ServerAnswer {
    // 0 when no answer came (no connection, a time-out, a body too large).
    int status = 0;
    nlohmann::json body;       // null unless the body was JSON
    std::string bytes;         // the raw body (replay downloads)
    std::string error;         // one line when status is 0 or the body is not JSON
    int retryAfterSeconds = 0; // from a 429 or 503
    [[nodiscard]] bool reached() const { return status != 0; }
};

struct LinkTimeouts {
    int connectSeconds = 3;
    int readSeconds = 10;
};

class ServerLink {
  public:
    // Bodies larger than this are refused before they are read whole.
    static constexpr std::size_t kMaxAnswerBytes = 4u << 20;

    explicit ServerLink(std::string url, LinkTimeouts timeouts = {});
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    [[nodiscard]] const std::string& url() const { return url_; }

    ServerAnswer get(const std::string& path, std::size_t maxBytes = kMaxAnswerBytes);
    ServerAnswer post(const std::string& path, const nlohmann::json& body);
    // From another thread: a request in progress ends at once.
    void cancel();

  private:
    ServerAnswer send(const std::string& method, const std::string& path, const std::string& body,
                      std::size_t maxBytes);

    std::string url_;
    std::unique_ptr<httplib::Client> client_;
    std::atomic<bool> cancelled_{false};
};
