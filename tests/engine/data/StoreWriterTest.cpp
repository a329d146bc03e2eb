// The store's writer thread with a stand-in for the file write, so that a
// test can hold a write in progress and see what is written, and in what
// order.
#include "data/StoreWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

eng::StoreWriter::Render text(std::string words)
{
    return [words] { return words; };
}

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
    static std::string write(const std::string& path, const std::string& text)
    {
        Recorder& r = instance();
        std::unique_lock<std::mutex> lock(r.mutex);
        r.firstStarted = true;
        r.changed.notify_all();
        r.changed.wait(lock, [&r] { return !r.holdFirst; });
        if (r.failNext) {
            r.failNext = false;
            return "refused";
        }
        r.written.push_back(path + ":" + text);
        return {};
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
    writer.submit("f", text("1"));
    {
        // "1" is being written; "2" waits and is then replaced by "3".
        std::unique_lock<std::mutex> lock(recorder().mutex);
        recorder().changed.wait(lock, [] { return recorder().firstStarted; });
    }
    writer.submit("f", text("2"));
    writer.submit("f", text("3"));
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
    writer.submit("f", text("1"));
    EXPECT_FALSE(writer.wait());
    EXPECT_EQ(writer.lastFailure(), "refused");
    writer.submit("f", text("2"));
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
    writer.submit("f", text("1"));
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:1"}));
    recorder().failNext = true;
    writer.submit("f", text("2"));
    EXPECT_TRUE(writer.lastWriteFailed());
    EXPECT_FALSE(writer.wait());
    writer.submit("f", text("3"));
    EXPECT_TRUE(writer.wait());
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:1", "f:3"}));
}

// A large store's text takes long to make: it is made on the writer's
// thread, and a snapshot replaced before its turn is never made at all.
TEST_F(StoreWriterTest, TheTextIsMadeOnTheWritersThreadAndOnlyForSnapshotsWritten)
{
    eng::StoreWriter writer(&Recorder::write);
    {
        const std::lock_guard<std::mutex> lock(recorder().mutex);
        recorder().holdFirst = true;
    }
    std::mutex madeMutex;
    std::vector<std::string> made;
    std::vector<std::thread::id> makers;
    const auto render = [&](std::string words) -> eng::StoreWriter::Render {
        return [&, words] {
            const std::lock_guard<std::mutex> lock(madeMutex);
            made.push_back(words);
            makers.push_back(std::this_thread::get_id());
            return words;
        };
    };
    writer.submit("f", render("1"));
    {
        std::unique_lock<std::mutex> lock(recorder().mutex);
        recorder().changed.wait(lock, [] { return recorder().firstStarted; });
    }
    writer.submit("f", render("2"));
    writer.submit("f", render("3"));
    {
        const std::lock_guard<std::mutex> lock(recorder().mutex);
        recorder().holdFirst = false;
    }
    recorder().changed.notify_all();
    EXPECT_TRUE(writer.wait());
    EXPECT_EQ(made, (std::vector<std::string>{"1", "3"}));
    for (const std::thread::id maker : makers)
        EXPECT_NE(maker, std::this_thread::get_id());
}

TEST_F(StoreWriterTest, WhatWaitsIsWrittenBeforeTheWriterGoes)
{
    {
        eng::StoreWriter writer(&Recorder::write);
        writer.submit("f", text("last"));
    }
    EXPECT_EQ(recorder().written, (std::vector<std::string>{"f:last"}));
}

} // namespace
