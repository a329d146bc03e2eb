// astro-webassets SOURCE TARGET: copies the generated assets for the browser
// build, which has no XML reader: every property list is written in its JSON
// form under the same name, every other file is copied as it is. Fails on a
// property list that does not read, so a broken asset never ships.
#include "data/PlistValue.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: astro-webassets SOURCE TARGET\n");
        return 2;
    }
    const fs::path source(argv[1]), target(argv[2]);
    std::error_code error;
    fs::create_directories(target, error);
    if (error || !fs::is_directory(source, error)) {
        std::fprintf(stderr, "astro-webassets: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    int converted = 0, copied = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        if (!entry.is_regular_file()) continue;
        const fs::path out = target / entry.path().filename();
        if (entry.path().extension() == ".plist") {
            const eng::PlistValue value = eng::PlistValue::readFile(entry.path().string());
            std::ofstream file(out, std::ios::binary | std::ios::trunc);
            if (value.isNull() || !(file << value.toJson())) {
                std::fprintf(stderr, "astro-webassets: cannot convert %s\n", entry.path().c_str());
                return 1;
            }
            ++converted;
        } else {
            fs::copy_file(entry.path(), out, fs::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "astro-webassets: cannot copy %s\n", entry.path().c_str());
                return 1;
            }
            ++copied;
        }
    }
    if (error) {
        std::fprintf(stderr, "astro-webassets: cannot list %s\n", argv[1]);
        return 1;
    }
    std::printf("astro-webassets: %d property lists converted, %d files copied\n", converted, copied);
    return 0;
}
