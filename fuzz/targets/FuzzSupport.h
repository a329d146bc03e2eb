// What the fuzz targets share: a scratch folder for targets that go through
// files, and helpers to read the input and to stop on a broken invariant.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// FUZZ_SCRATCH names the folder (scripts/fuzz.sh makes one in memory and
// removes it afterwards); otherwise a folder per process in /dev/shm or the
// temporary folder, left behind.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        fs::path made;
        if (const char* named = std::getenv("FUZZ_SCRATCH"); named != nullptr && named[0] != '\0') {
            made = named;
        } else {
            const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
            made = base / ("astro-fuzz-" + std::to_string(::getpid()));
        }
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant: abort so libFuzzer keeps the input that did it.
inline void require(bool condition)
{
    if (!condition) std::abort();
}

} // namespace fuzz
