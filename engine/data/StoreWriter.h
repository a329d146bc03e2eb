// The store's writer thread: takes snapshots of the store's file (its path
// and its whole text) and writes them one after another, off the caller's
// thread. A snapshot handed over while another waits replaces the waiting
// one: only the latest state matters, and the file never goes back to an
// older one because writes run in the order they were handed over.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

class StoreWriter {
  public:
    // Writes the whole file or leaves the old one; false when it could not.
    using WriteFile = bool (*)(const std::string& path, const std::string& text);

    explicit StoreWriter(WriteFile write);
    // Writes what is still waiting, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Returns at once; starts the thread on first use. (Without threads, in
    // the browser, it writes before it returns.)
    void submit(std::string path, std::string text);
    // Blocks until every snapshot handed over is written; false when the
    // last write failed.
    bool wait();
    // Whether the last write failed (it stays so until a write succeeds or
    // clearFailure()); does not wait.
    [[nodiscard]] bool lastWriteFailed() const;
    void clearFailure();
    // Snapshots handed over from now on are written with `write`; with
    // `onCallerThread` submit() writes before it returns, for writes quick
    // enough that a thread would cost more than it hides. Call it while
    // nothing waits (after wait()).
    void setWriteFile(WriteFile write, bool onCallerThread);

  private:
    struct Snapshot {
        WriteFile write;
        std::string path;
        std::string text;
    };
    void run();

    WriteFile write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the thread waits for work or the end
    std::condition_variable finished_; // wait() waits for the thread to be idle
    std::optional<Snapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool onCallerThread_ = false;
    std::thread thread_;
};

} // namespace eng
