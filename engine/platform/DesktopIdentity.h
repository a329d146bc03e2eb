// What the desktop entry shows and checks for the program it runs.
#pragma once

#include <string>

namespace eng {

struct DesktopIdentity {
    std::string programName; // starts every message; shown by --help and --version
    std::string version;
    std::string title;    // the window's title
    std::string iconFile; // data file (PNG) of the window icon; no icon when empty or missing
    // A data file that only a complete asset folder holds. When no search
    // folder has it, the program names the folders it searched and stops
    // before opening a window. Empty: no check.
    std::string requiredFile;
};

} // namespace eng
