// astrorescue-server started as a separate process on 127.0.0.1 (a free
// port), its output watched line by line, stopped by SIGTERM or killed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The constructor forks the program and starts a thread that collects its output; waitFor searches
// what was collected. lines_ and finished_ are shared with that thread and are touched only under
// mutex_.
class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& arguments, bool waitForPort = true)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> args{ASTRO_SERVER_BINARY};
            args.insert(args.end(), arguments.begin(), arguments.end());
            // Port 0 lets the system pick a free port, which is then read from the output. Without
            // waitForPort no port is passed and port() stays 0.
            if (waitForPort) args.insert(args.end(), {"--port", "0"});
            // These pointers lead into the strings of args, so args must not change from here
            // until execv.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent's write end is closed by now, so the reader sees end of file once no process
        // holds the child's output open.
        reader_ = std::thread([this, fd = out[0]] { read(fd); });
        if (waitForPort) {
            const std::string line = waitFor("listening on http://127.0.0.1:");
            const auto at = line.rfind(':');
            if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 1);
        }
    }
    ~ServerProcess()
    {
        // Stopping comes before joining, because the reader returns only when the output ends.
        stop(SIGTERM);
        if (reader_.joinable()) reader_.join();
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The first line holding `text` (waiting up to `timeout`), or empty.
    std::string waitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        std::unique_lock lock(mutex_);
        std::string found;
        // The search covers all lines so far, so text printed before the call is found too. When
        // the output has ended, the wait stops early and found stays empty.
        changed_.wait_for(lock, timeout, [&] {
            for (const auto& line : lines_)
                if (line.find(text) != std::string::npos) {
                    found = line;
                    return true;
                }
            return finished_;
        });
        return found;
    }

    // SIGKILL: no clean-up of any kind, as a crash or a power cut of the process.
    void stop(int signal)
    {
        // After a stop pid_ is -1, which makes a second call, such as the destructor's, do
        // nothing; kill with -1 would signal every process it may reach.
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    void read(int fd)
    {
        // Holds a line split between reads: "liste" followed by "ning\nver" stores "listening" and
        // keeps "ver".
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::lock_guard lock(mutex_);
                lines_.push_back(pending.substr(0, end));
                pending.erase(0, end + 1);
                changed_.notify_all();
            }
        }
        ::close(fd);
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a waiter cannot miss it between testing its condition and going
        // to sleep.
        finished_ = true;
        changed_.notify_all();
    }

    pid_t pid_ = -1;
    int port_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool finished_ = false;
};
