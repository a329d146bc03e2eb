// The store's writer thread: takes snapshots of the store's file (its path
// and a function that renders its whole text) and writes them one after
// another, off the caller's thread. The text is rendered on the writer
// thread too, so a large store costs the caller nothing but the snapshot. A
// snapshot handed over while another waits replaces the waiting one: only
// the latest state matters, and the file never goes back to an older one
// because writes run in the order they were handed over.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

class StoreWriter {
  public:
    // Writes the whole file or leaves the old one; returns why it could not
    // (empty when written).
    using WriteFile = std::string (*)(const std::string& path, const std::string& text);
    // Renders the text of a snapshot; called once, when its turn comes.
    using Render = std::function<std::string()>;

    explicit StoreWriter(WriteFile write);
    // Writes what is still waiting, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Returns at once; starts the thread on first use. (Without threads, in
    // the browser, it writes before it returns.)
    void submit(std::string path, Render text);
    // Blocks until every snapshot handed over is written; false when the
    // last write failed.
    bool wait();
    // Why the last write failed (it stays so until a write succeeds or
    // clearFailure()); empty when it did not. Does not wait.
    [[nodiscard]] std::string lastFailure() const;
    [[nodiscard]] bool lastWriteFailed() const { return !lastFailure().empty(); }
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
        Render text;
    };
    void run();

    WriteFile write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the thread waits for work or the end
    std::condition_variable finished_; // wait() waits for the thread to be idle
    std::optional<Snapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string failure_; // why the last write failed; empty when it did not
    bool onCallerThread_ = false;
    std::thread thread_;
};

} // namespace eng
