#include "app/GameIdentity.h"

#include "manager/DisplayMetrics.h"

namespace {

// The smallest play field at twice its size: the HUD, the controls and every
// caption stay readable.
constexpr int kMinWindowScale = 2;

} // namespace

eng::AppIdentity gameIdentity()
{
    return {.programName = "astrorescue",
            .version = ASTRO_VERSION,
            .title = "Astro Rescue",
            .iconFile = "icon_64.png",
            .requiredFile = "sprites_en.plist",
            .minWindowWidth = int(DisplayMetrics::kMinPlayField.width) * kMinWindowScale,
            .minWindowHeight = int(DisplayMetrics::kMinPlayField.height) * kMinWindowScale,
            .options = {{kAutopilotOption, "let the autopilot play, to watch"},
                        {"--server URL", "the leaderboard server to publish runs at (kept; Options shows it)"}}};
}
