// The browser's entry point. The page opened with "?test" gets the test hook
// (WebTestHook.h) instead of the game.
#include "WebGameApplication.h"
#include "WebTestHook.h"

#include "app/GameIdentity.h"
#include "platform/WebPlatform.h"

#include <emscripten.h>

EM_JS(int, astro_test_mode, (), { return new URLSearchParams(location.search).has("test") ? 1 : 0; });

int main()
{
    if (astro_test_mode() != 0) {
        WebTestHook::announce();
        return 0;
    }
    // The game lives as long as the page.
    static WebGameApplication app;
    app.setRecording(true);
    return eng::runWeb(app, gameIdentity()) ? 0 : 1;
}
