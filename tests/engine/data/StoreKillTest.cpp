// The store under SIGKILL: a helper process flushes generation after
// generation and is killed at random moments, most of them inside a flush.
// After every kill the store must read back whole, holding the last
// generation the helper saw flushed or the one it was writing, and the next
// open must clear the temporary file the kill left and take the folder's
// lock (a killed copy leaves no lock behind). While the helper runs, a
// second copy opening the same folder reads a whole generation, is told it
// may not save, and disturbs none of the helper's flushes. ASTRO_STORE_KILLS sets
// the number of kills (100 by default; scripts/store-kill.sh runs 1,000).
#include "TempFolder.h"
#include "helpers/StorePayload.h"
#include "support/KillRounds.h"

#include "data/FileUtils.h"
#include "data/UserStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The flusher, started with its output on a pipe.
class Flusher {
  public:
    explicit Flusher(const fs::path& folder)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string program = eng::FileUtils::executableDirectory() + "/StoreFlusher";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(program.c_str(), program.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~Flusher()
    {
        if (pid_ > 0) kill();
        if (out_ != nullptr) std::fclose(out_);
    }
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    // The next line of output; empty once the pipe is closed.
    std::string line()
    {
        char text[64];
        if (out_ == nullptr || std::fgets(text, sizeof text, out_) == nullptr) return {};
        return text;
    }
    // Kills the flusher; returns the last generation it reported flushed
    // (reading what it printed before it died), or `known` if none.
    int kill(int known = -1)
    {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        for (std::string text = line(); !text.empty(); text = line())
            known = std::atoi(text.c_str());
        return known;
    }

    // Whether the kill found it flushing still (a failed flush ends it).
    [[nodiscard]] bool wasKilled() const { return killed_; }

  private:
    pid_t pid_ = -1;
    bool killed_ = false;
    std::FILE* out_ = nullptr;
};

TEST(StoreKillTest, EveryKillLeavesTheOldOrTheNewStoreAndNoLitter)
{
    TempFolder folder;
    std::mt19937 random(20);
    eng::UserStore& store = eng::UserStore::instance();
    // The second copy is told every other round that it may not save.
    store.setReport([](const std::string&) {});
    int generation = 0;
    int killsInsideAFlush = 0;
    const int kills = killrounds::count();
    for (int round = 0; round < kills; ++round) {
        Flusher flusher(folder.path());
        ASSERT_EQ(flusher.line(), "open " + std::to_string(generation) + "\n") << "round " << round;
        // One flush tells how long a flush takes here; the kill lands
        // anywhere within the next two.
        const Clock::time_point start = Clock::now();
        const std::string first = flusher.line();
        ASSERT_EQ(first, std::to_string(generation + 1) + "\n") << "round " << round;
        const auto flushTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        if (round % 2 == 0) {
            // A second copy, opening while the helper flushes: it must not
            // take the helper's temporary file for litter.
            store.openAt(folder.path().string());
            ASSERT_EQ(store.saveProblem(), eng::UserStore::SaveProblem::AnotherCopy) << "round " << round;
            const int seen = store.getInt("generation");
            ASSERT_EQ(store.getString("payload"), storePayload(seen)) << "round " << round;
            store.setInt("generation", 0);
            ASSERT_FALSE(store.flush()) << "round " << round;
            store.openAt("");
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * flushTime.count())(random)));
        const int flushed = flusher.kill(generation + 1);
        ASSERT_TRUE(flusher.wasKilled()) << "round " << round << ": a flush failed";
        killsInsideAFlush += killrounds::temporaryFiles(folder.path(), "settings.plist") > 0 ? 1 : 0;

        store.openAt(folder.path().string());
        ASSERT_EQ(store.saveProblem(), eng::UserStore::SaveProblem::None) << "round " << round << ": a lock left";
        generation = store.getInt("generation");
        ASSERT_TRUE(generation == flushed || generation == flushed + 1)
            << "round " << round << ": read " << generation << " after " << flushed << " was flushed";
        ASSERT_EQ(store.getString("payload"), storePayload(generation)) << "round " << round;
        ASSERT_FALSE(fs::exists(folder / "settings.plist.corrupt")) << "round " << round;
        ASSERT_EQ(killrounds::temporaryFiles(folder.path(), "settings.plist"), 0) << "round " << round;
        // The next helper takes the folder over.
        store.openAt("");
    }
    std::printf("%d kills, %d inside a flush (a temporary file was left)\n", kills, killsInsideAFlush);
    // Kills that all missed the flushes would test nothing.
    EXPECT_GT(killsInsideAFlush, kills / 10);
}

} // namespace
