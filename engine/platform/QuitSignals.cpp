#include "platform/QuitSignals.h"

#include <csignal>

namespace eng {

namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

volatile std::sig_atomic_t quitRequested = 0;

// Only what is safe inside a signal handler: the flag, or the default action.
extern "C" void onQuitSignal(int signal)
{
    if (quitRequested != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quitRequested = 1;
}

} // namespace

void QuitSignals::install()
{
    quitRequested = 0;
    struct sigaction action {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

bool QuitSignals::requested() { return quitRequested != 0; }

} // namespace eng
