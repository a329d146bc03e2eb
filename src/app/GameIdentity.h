// Who the game is to the platforms: the program name that starts its
// messages and names its store and installed data folders, its version,
// window title and icon, and the file only a complete asset folder holds.
// The desktop program, the browser page, the simulator and the tests all
// pass this one identity.
#pragma once

#include "platform/AppIdentity.h"

eng::AppIdentity gameIdentity();
