/*
 * Hands snapshots from the caller to one writer thread through the single slot waiting_, which
 * mutex_ guards along with the other shared state. submit() fills the slot and wakes run(), which
 * empties it, renders and writes without the lock, then records the outcome that wait() and
 * lastFailure() report.
 */
#include "data/StoreWriter.h"

#include <utility>

namespace eng {

StoreWriter::StoreWriter(WriteFile write) : write_(write) {}

StoreWriter::~StoreWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void StoreWriter::submit(std::string path, Render text)
{
    std::unique_lock<std::mutex> lock(mutex_);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads: every snapshot is written at once.
    failure_ = write_(path, text());
#else
    // The lock is held through rendering and writing here, so the render function must not call
    // back into this object.
    if (onCallerThread_) {
        failure_ = write_(path, text());
        return;
    }
    waiting_ = Snapshot{write_, std::move(path), std::move(text)};
    if (!thread_.joinable()) thread_ = std::thread(&StoreWriter::run, this);
    lock.unlock();
    wake_.notify_one();
#endif
}

bool StoreWriter::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Both are tested because run() empties the slot before it writes: an empty slot alone does
    // not mean the file is written.
    finished_.wait(lock, [this] { return !waiting_ && !writing_; });
    return failure_.empty();
}

std::string StoreWriter::lastFailure() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

void StoreWriter::clearFailure()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    failure_.clear();
}

void StoreWriter::setWriteFile(WriteFile write, bool onCallerThread)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    write_ = write;
    onCallerThread_ = onCallerThread;
}

void StoreWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // What is waiting is written before the thread stops.
        if (!waiting_) return;
        Snapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        // Rendering and writing can take long; with the lock released, submit() can leave a newer
        // snapshot meanwhile.
        lock.unlock();
        std::string failure = snapshot.write(snapshot.path, snapshot.text());
        // The snapshot's values go here, off the caller's thread, too.
        snapshot.text = nullptr;
        lock.lock();
        writing_ = false;
        failure_ = std::move(failure);
        if (!waiting_) finished_.notify_all();
    }
}

} // namespace eng
