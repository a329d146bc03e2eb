// The signals that ask a program to end: SIGHUP (the terminal went away,
// the session ends), SIGINT and SIGTERM. Once installed, each of them only
// raises a flag that the frame loop polls, so the game ends the way closing
// its window does (progress and the window's state stored) instead of dying
// on the spot. A second signal while the first is still being honoured
// ends the program at once, as if nothing were installed.
#pragma once

namespace eng {

class QuitSignals {
  public:
    // Replaces the handlers of the three signals; the flag starts lowered.
    static void install();
    // Whether one of them arrived since install().
    [[nodiscard]] static bool requested();
};

} // namespace eng
