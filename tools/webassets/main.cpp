// astro-webassets SOURCE TARGET: copies the generated assets for the browser
// build, which has no XML reader: every property list is written in its JSON
// form under the same name; every WAV effect becomes an Ogg Vorbis file of
// the same name (a tenth of the download; the browser decodes it); every
// other file is copied as it is. Fails on a property list or an effect that
// does not read, so a broken asset never ships.
#include "OggFile.h"
#include "audio/PcmSound.h"
#include "data/PlistValue.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Clean for the game's short synthesised effects, at about 40 kbit/s mono.
constexpr float kEffectQuality = 0.4f;

bool encodeEffect(const fs::path& wav, const fs::path& ogg)
{
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<eng::PcmSound> sound = eng::PcmSound::decode(bytes);
    if (!sound) return false;
    std::vector<std::vector<float>> channels(std::size_t(sound->channels), std::vector<float>(sound->frames()));
    for (std::size_t frame = 0; frame < sound->frames(); ++frame) {
        for (std::size_t c = 0; c < channels.size(); ++c)
            channels[c][frame] = float(sound->samples[frame * channels.size() + c]) / 32768.0f;
    }
    try {
        OggFile::write(ogg.string(), channels, sound->rate, kEffectQuality);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "astro-webassets: %s\n", error.what());
        return false;
    }
    return true;
}

} // namespace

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
    int converted = 0, encoded = 0, copied = 0;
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
        } else if (entry.path().extension() == ".wav") {
            if (!encodeEffect(entry.path(), fs::path(out).replace_extension(".ogg"))) {
                std::fprintf(stderr, "astro-webassets: cannot encode %s\n", entry.path().c_str());
                return 1;
            }
            ++encoded;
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
    std::printf("astro-webassets: %d property lists converted, %d effects encoded, %d files copied\n", converted,
                encoded, copied);
    return 0;
}
