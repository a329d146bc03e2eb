#include "app/GameIdentity.h"

eng::AppIdentity gameIdentity()
{
    return {"astrorescue", ASTRO_VERSION, "Astro Rescue", "icon_64.png", "sprites_en.plist"};
}
