/*
 * Splits the command line between the game and the platform, setting up the application as it
 * scans, then runs the desktop program with the arguments left over.
 */
#include "app/GameIdentity.h"
#include "online/OnlineApplication.h"
#include "platform/DesktopPlatform.h"

#include <cstring>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    // The game's own options are taken out; everything else goes to the
    // platform.
    OnlineApplication app;
    app.setRecording(true);
    std::vector<char*> platformArgs;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], kAutopilotOption) == 0) {
            app.setAutopilot(true);
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], OnlineApplication::kServerOption) == 0) {
            // The bounds test comes first, so a trailing option never passes argv's closing null
            // to validServer().
            if (i + 1 >= argc || !OnlineSettings::validServer(argv[i + 1])) {
                std::cerr << "astrorescue: " << OnlineApplication::kServerOption
                          << " needs an http:// or https:// URL\n";
                return 2;
            }
            app.setServer(argv[++i]);
            continue;
        }
        platformArgs.push_back(argv[i]);
    }
    // Like main's own argv, the list ends in a null that the count leaves out.
    platformArgs.push_back(nullptr);
    return eng::runDesktop(app, int(platformArgs.size()) - 1, platformArgs.data(), gameIdentity());
}
