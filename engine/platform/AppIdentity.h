// Who the program running on the engine is. Every platform entry takes it
// (runDesktop, runWeb, HeadlessPlatform), so the engine itself names no
// program.
#pragma once

#include <string>
#include <vector>

namespace eng {

// A command-line option the program takes itself, beside the platform's.
struct AppOption {
    std::string flag; // "--name"
    std::string help; // one line, for --help
};

// Every field has an initialiser, so a test may name only the fields it needs.
struct AppIdentity {
    // Starts every message and is shown by --help and --version. It also
    // names the program's folders: the saved store's (<data home>/<name>),
    // the installed assets' (<exe dir>/../share/<name>) and, in the browser,
    // the storage key (<name>.store).
    std::string programName{};
    std::string version{};
    std::string title{};    // the window's title
    std::string iconFile{}; // data file (PNG) of the window icon; no icon when empty or missing
    // A data file that only a complete asset folder holds. When no search
    // folder has it, the program names the folders it searched and stops
    // before opening a window. Empty: no check.
    std::string requiredFile{};
    // The smallest window (in screen points) at which the program's screens
    // still fit; the desktop window cannot be made smaller. 0: no limit.
    int minWindowWidth = 0;
    int minWindowHeight = 0;
    // The program's own options: --help lists them with the platform's.
    std::vector<AppOption> options{};
};

} // namespace eng
