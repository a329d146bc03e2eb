#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "platform/DesktopPlatform.h"

#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    // The game's own option is taken out; everything else goes to the
    // platform.
    GameApplication app;
    app.setRecording(true);
    std::vector<char*> platformArgs;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], kAutopilotOption) == 0) {
            app.setAutopilot(true);
            continue;
        }
        platformArgs.push_back(argv[i]);
    }
    platformArgs.push_back(nullptr);
    return eng::runDesktop(app, int(platformArgs.size()) - 1, platformArgs.data(), gameIdentity());
}
