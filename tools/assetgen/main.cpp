// astro-assetgen: builds every asset of the game from the tables in
// assets/ into the build's asset folder.
//   astro-assetgen --data <assets dir> --out <output dir>
//                  --review <review dir> --font <pixel font .ttf>
#include "AssetGenerator.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    for (const char* required : {"--data", "--out", "--review", "--font"}) {
        if (args.count(required) == 0) {
            std::fprintf(stderr, "usage: astro-assetgen --data DIR --out DIR --review DIR --font FILE\n");
            return 2;
        }
    }
    try {
        AssetGenerator({args["--data"], args["--out"], args["--review"], args["--font"]}).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "astro-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
