// The demo's own tiny assets, drawn in code and written at start-up into a
// temporary folder that is added to the search paths: a sprite sheet
// ("demo_sheet.plist"), a bitmap font ("demo_font.fnt") and a beep
// ("demo_beep.wav"). The demo so runs before, or without, the game's assets.
#pragma once

#include <string>

namespace demo {

// Writes the files and adds their folder to FileUtils' search paths.
// Returns the folder, or an empty string when the files could not be written.
std::string writeDemoAssets();

} // namespace demo
