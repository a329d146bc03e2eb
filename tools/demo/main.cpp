// engine-demo: runs the demo in a window (the desktop options apply), or with
// --headless OUT.png draws a few frames off-screen and saves the last one.
#include "DemoApp.h"

#include "core/Director.h"
#include "input/TouchDispatcher.h"
#include "platform/DesktopPlatform.h"
#include "platform/HeadlessPlatform.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "engine-demo";

// The demo makes its own assets when it starts: there is no data file to require.
eng::AppIdentity demoIdentity() { return {kProgram, DEMO_VERSION, kProgram, {}, {}}; }

int runHeadless(const std::string& output)
{
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("engine-demo-store-" + std::to_string(::getpid()));
    int status = 0;
    {
        eng::HeadlessPlatform platform(1280, 720, store.string(), demoIdentity());
        demo::DemoApp app;
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "%s: the demo's assets could not be made\n", kProgram);
            return 1;
        }
        // One scripted tap on the button, so the menu, label and sound run too.
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        const eng::Vec2 button = app.buttonInWindow();
        constexpr int kSteps = 45;
        for (int i = 0; i < kSteps; ++i) {
            if (i == 10) touches.touchBegan(0, button);
            if (i == 12) touches.touchEnded(0, button);
            platform.step(i == kSteps - 1);
        }
        if (platform.renderer().savePNG(output)) {
            std::printf("%s: wrote %s after %d frames (%d tap, %zu sound events)\n", kProgram, output.c_str(), kSteps,
                        app.taps(), platform.audio().events().size());
        } else {
            std::fprintf(stderr, "%s: cannot write %s\n", kProgram, output.c_str());
            status = 1;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "%s: --headless needs exactly one output file, e.g. --headless shot.png\n", kProgram);
            return 2;
        }
        return runHeadless(argv[2]);
    }
    demo::DemoApp app;
    return eng::runDesktop(app, argc, argv, demoIdentity());
}
