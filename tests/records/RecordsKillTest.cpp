// The records under SIGKILL: a child process saves generation after
// generation and is killed at random moments, many of them inside a save.
// After every kill the file must read back whole, with the generation the
// child last reported saved or the one it was writing, nothing set aside as
// damaged, and no temporary file left once it is opened again.
// ASTRO_STORE_KILLS sets the number of kills (100 by default).
#include "records/RecordsFile.h"
#include "support/KillRounds.h"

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

// Generation n: a table of games whose scores all say n, so a torn or mixed
// file shows.
Records generation(int n)
{
    Records records;
    for (int i = 0; i < int(Records::kTableSize); ++i)
        records.enterGame({"GEN", n, 1 + i % 8, 1 + i % 4, i, "2027-01-02", false, {}});
    records.addGameStars(n % 97);
    return records;
}

int generationOf(const Records& records)
{
    if (records.games().empty()) return 0;
    const long long n = records.games().front().score;
    for (const GameRecord& g : records.games())
        if (g.score != n) return -1;
    return records.games().size() == Records::kTableSize && records.gameStars() == n % 97 ? int(n) : -1;
}

[[noreturn]] void saveForEver(const fs::path& folder, int from, int out)
{
    const RecordsFile file(folder.string());
    for (int n = from + 1;; ++n) {
        if (!file.save(generation(n))) ::_exit(1);
        const std::string line = std::to_string(n) + "\n";
        if (::write(out, line.data(), line.size()) < 0) ::_exit(1);
    }
}

TEST(RecordsKillTest, EveryKillLeavesTheOldOrTheNewRecordsAndNoLitter)
{
    const fs::path folder = fs::temp_directory_path() / ("astro-records-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 random(27);
    int known = 0;
    int killsInsideASave = 0;
    const int kills = killrounds::count();
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForEver(folder, known, fds[1]);
        }
        ::close(fds[1]);
        std::FILE* out = ::fdopen(fds[0], "r");
        char line[32];
        const Clock::time_point start = Clock::now();
        ASSERT_NE(std::fgets(line, sizeof line, out), nullptr) << "round " << round;
        const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * saveTime.count())(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int saved = std::atoi(line);
        while (std::fgets(line, sizeof line, out) != nullptr)
            saved = std::atoi(line);
        std::fclose(out);
        killsInsideASave += killrounds::temporaryFiles(folder, "records.plist") > 0 ? 1 : 0;

        known = generationOf(RecordsFile(folder.string()).load());
        ASSERT_TRUE(known == saved || known == saved + 1)
            << "round " << round << ": read " << known << " after " << saved << " was saved";
        ASSERT_FALSE(fs::exists(folder / "records.plist.corrupt")) << "round " << round;
        ASSERT_EQ(killrounds::temporaryFiles(folder, "records.plist"), 0) << "round " << round;
    }
    fs::remove_all(folder);
    std::printf("%d kills, %d inside a save (a temporary file was left)\n", kills, killsInsideASave);
    EXPECT_GT(killsInsideASave, kills / 10);
}

} // namespace
