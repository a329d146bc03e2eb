#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each signal that asks the game to end must leave it running to end
// cleanly; a second one ends it at once. Every case runs in a child, so the
// test program keeps its own handlers.
TEST(QuitSignalsTest, EachQuitSignalRaisesTheFlagAndASecondEndsTheProgram)
{
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::QuitSignals::install();
            if (eng::QuitSignals::requested()) ::_exit(3);
            std::raise(signal);
            if (!eng::QuitSignals::requested()) ::_exit(4);
            std::raise(signal);
            ::_exit(5); // the second signal should have ended it
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ": exit " << WEXITSTATUS(status);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
        }
    }
}

} // namespace
