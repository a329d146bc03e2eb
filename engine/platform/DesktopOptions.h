// The desktop entry's command line: --window WxH (or --window=WxH),
// --fullscreen, --frame-log FILE (or --frame-log=FILE), --help, --version.
#pragma once

#include "platform/AppIdentity.h"

#include <string>
#include <vector>

namespace eng {

struct DesktopOptions {
    static constexpr int kMaxWindowSide = 16384;
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool sizeGiven = false; // --window was on the command line
    std::string frameLog;   // --frame-log: where each frame's start and steps go
    std::string error;      // one line, when action is Fail

    static DesktopOptions parse(int argc, char** argv);
    // The --help text: the platform's options and then the program's own.
    static std::string usage(const char* programName, const std::vector<AppOption>& appOptions = {});
};

} // namespace eng
