// Who the game is to the platforms: the program name that starts its
// messages and names its store and installed data folders, its version,
// window title and icon, the file only a complete asset folder holds, the
// smallest window its screens fit and the options it takes itself.
// The desktop program, the browser page, the simulator and the tests all
// pass this one identity.
#pragma once

#include "platform/AppIdentity.h"

eng::AppIdentity gameIdentity();

// The game's own option: the autopilot plays, to watch (main strips it
// before the platform reads the rest).
inline constexpr const char* kAutopilotOption = "--autopilot";
