// Loads one outside file the way the engine does and says what it cost:
//   HostileLoad png|fnt|plist FILE
// prints "loaded=0|1 peak_growth_kib=N seconds=S", where N is how far the
// load raised the process's peak resident memory. The render tests start it
// as a process of its own so that nothing else has raised the peak before;
// scripts/measure-hostile-files.sh reports its figures.
#include "data/FileUtils.h"
#include "data/PlistValue.h"
#include "render/BMFont.h"
#include "render/Texture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace {

long peakKib()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool load(const std::string& kind, const std::filesystem::path& file)
{
    if (kind == "png") return eng::Texture::createFromFile(file.string()) != nullptr;
    if (kind == "plist") return !eng::PlistValue::readFile(file.string()).isNull();
    if (kind == "fnt") {
        eng::FileUtils::instance().setSearchPaths({file.parent_path().string()});
        return eng::BMFont::load(file.filename().string()) != nullptr;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: HostileLoad png|fnt|plist FILE\n");
        return 2;
    }
    const long before = peakKib();
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = load(argv[1], argv[2]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("loaded=%d peak_growth_kib=%ld seconds=%.3f\n", loaded ? 1 : 0, peakKib() - before, took.count());
    return 0;
}
