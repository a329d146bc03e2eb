/*
 * Hands the game's application object to the desktop platform's run loop.
 */
#include "app/GameApplication.h"
#include "platform/DesktopPlatform.h"

int main(int argc, char** argv)
{
    GameApplication app;
    return eng::runDesktop(app, argc, argv, "astrorescue", ASTRO_VERSION);
}
