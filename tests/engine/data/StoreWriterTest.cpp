// The store's writer thread with a stand-in for the file write, so that a
// test can hold a write in progress and see what is written, and in what
// order.
#include "data/StoreWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What the stand-in wrote, and a gate that holds the first write back.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> written;
    bool holdFirst = false;
    bool firstStarted = false;
    bool failNext = false;

    static Recorder& instance()
    {
        static Recorder recorder;
        return recorder;
    }
    static bool write(const std::string& path, const std::string& text)
    {
        Recorder& r = instance();
        std::unique_lock<std::mutex> lock(r.mutex);
        r.firstStarted = true;
        r.changed.notify_all();
        r.changed.wait(lock, [&r] { return !r.holdFirst; });
        if (r.failNext) {
            r.failNext = false;
            return false;
        }
        r.written.push_back(path + ":" + text);
        return true;
    }
    void reset()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        written.clear();
        holdFirst = firstStarted = failNext = false;
    }
};

class StoreWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { recorder().reset(); }
    static Recorder& recorder() { return Recorder::instance(); }
};

TEST_F(StoreWriterTest, SnapshotsAreWrittenInOrderAndOnlyTheLatestOfThoseWaitingCounts)
{
    eng::StoreWriter writer(&Recorder::write);
    {
        const std::lock_guard<std::mutex> lock(recorder().mutex);
        recorder().holdFirst = true;
    }
    writer.submit("f", "1");
    {
        // "1" is being written; "2" waits and is then replaced by "3".
        std::unique_lock<std::mutex> lock(recorder().mutex);
        recorder().changed.wait(lock, [] { return recorder().firstStarted; });
    }
    writer.submit("f", "2");
    writer.submit("f", "3");
    {
        const std::lock_guard<std::mutex> lock(recorder().mutex);
        recorder().holdFirst = false;
    }
    recorder().changed.notify_all();
    EXPECT_TRUE(writer.wait());
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:1", "f:3"}));
    // Waiting with nothing handed over returns at once.
    EXPECT_TRUE(writer.wait());
}

TEST_F(StoreWriterTest, AFailedWriteIsReportedUntilOneSucceeds)
{
    eng::StoreWriter writer(&Recorder::write);
    recorder().failNext = true;
    writer.submit("f", "1");
    EXPECT_FALSE(writer.wait());
    EXPECT_TRUE(writer.lastWriteFailed());
    writer.submit("f", "2");
    EXPECT_TRUE(writer.wait());
    EXPECT_FALSE(writer.lastWriteFailed());
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:2"}));
}

// Writing on the caller's thread: each snapshot is on disk when submit()
// returns, none is skipped, and failures are reported as with the thread.
TEST_F(StoreWriterTest, OnTheCallersThreadEverySnapshotIsWrittenBeforeSubmitReturns)
{
    eng::StoreWriter writer(&Recorder::write);
    writer.setWriteFile(&Recorder::write, true);
    writer.submit("f", "1");
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:1"}));
    recorder().failNext = true;
    writer.submit("f", "2");
    EXPECT_TRUE(writer.lastWriteFailed());
    EXPECT_FALSE(writer.wait());
    writer.submit("f", "3");
    EXPECT_TRUE(writer.wait());
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:1", "f:3"}));
}

TEST_F(StoreWriterTest, WhatWaitsIsWrittenBeforeTheWriterGoes)
{
    {
        eng::StoreWriter writer(&Recorder::write);
        writer.submit("f", "last");
    }
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:last"}));
}

} // namespace
