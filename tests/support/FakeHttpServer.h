// A stand-in for a leaderboard server on 127.0.0.1 (a free port) whose every
// answer, to any GET or POST, comes from one function: the garbage, silence
// and floods a client must survive.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class FakeHttpServer {
  public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit FakeHttpServer(const Answer& answer)
    {
        http_.Get(".*", answer);
        http_.Post(".*", answer);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Bounded: a server that never comes up fails the caller's first request instead.
        for (int i = 0; i < 1000 && !http_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~FakeHttpServer()
    {
        http_.stop();
        thread_.join();
    }
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};
