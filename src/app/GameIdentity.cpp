#include "app/GameIdentity.h"

#include "manager/DisplayMetrics.h"

namespace {

// The smallest play field at twice its size: the HUD, the controls and every
// caption stay readable.
constexpr int kMinWindowScale = 2;

} // namespace

eng::AppIdentity gameIdentity()
{
    return {"astrorescue",
            ASTRO_VERSION,
            "Astro Rescue",
            "icon_64.png",
            "sprites_en.plist",
            int(DisplayMetrics::kMinPlayField.width) * kMinWindowScale,
            int(DisplayMetrics::kMinPlayField.height) * kMinWindowScale};
}
