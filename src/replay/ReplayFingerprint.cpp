#include "replay/ReplayFingerprint.h"

#include "data/FileUtils.h"
#include "data/PlistValue.h"
#include "levels/LevelCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace ReplayFingerprint {

namespace {

class Fnv64 {
  public:
    void add(const std::string& bytes)
    {
        for (const char c : bytes) {
            hash_ ^= std::uint8_t(c);
            hash_ *= 1099511628211ull;
        }
        // The length closes each piece, so no two splits hash alike.
        for (int i = 0; i < 8; ++i) {
            hash_ ^= std::uint8_t(bytes.size() >> (8 * i));
            hash_ *= 1099511628211ull;
        }
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

bool playsPart(const std::string& name)
{
    const auto ends = [&](const char* suffix) { return name.ends_with(suffix); };
    return name == LevelCatalogue::kFileName || ends(".plist") || (name.starts_with("sprites_") && ends(".png"));
}

std::uint64_t compute()
{
    namespace fs = std::filesystem;
    const std::string levels = eng::FileUtils::instance().fullPathForFilename(LevelCatalogue::kFileName);
    if (levels.empty()) return 0;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(levels).parent_path(), ec)) {
        if (entry.is_regular_file(ec) && playsPart(entry.path().filename().string())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    Fnv64 hash;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        hash.add(name);
        if (name.ends_with(".plist")) {
            hash.add(eng::PlistValue::readFile(file.string()).toJson());
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        hash.add(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return hash.value();
}

} // namespace

std::string gameVersion() { return ASTRO_VERSION; }

std::uint64_t rules()
{
    // Not kept while the data cannot be found: search paths come later.
    static std::uint64_t fingerprint = 0;
    if (fingerprint == 0) fingerprint = compute();
    return fingerprint;
}

} // namespace ReplayFingerprint
