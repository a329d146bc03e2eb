// The browser entry, beside the desktop's: installs the canvas renderer,
// WebAudio, the store in the page's localStorage and the search path of the
// packaged assets, then lets the page's animation frames call
// Director::runFrame. The page (web/shell/app.js) forwards its events to the
// functions this file exports: pointers (several fingers at once, ids kept)
// to the touch dispatcher, keys and the Gamepad API to KeyboardControls,
// game area size changes to the director, and the page being hidden or shown to
// applicationDidEnterBackground / applicationWillEnterForeground.
#pragma once

#include "platform/AppIdentity.h"
#include "platform/Application.h"

#include <string>

namespace eng {

// Where the packaged assets are mounted in the browser's file system.
inline constexpr const char* kWebAssetFolder = "/assets";
// The localStorage key that holds the program's whole store.
std::string webStoreKey(const AppIdentity& identity);

// Returns at once; the game runs from the page's animation frames. False
// when the application did not launch. `app` must live as long as the page.
bool runWeb(Application& app, const AppIdentity& identity);

} // namespace eng
