// A temporary folder searched before the shipped assets, for data files
// written by a test (catalogues, animation lists). Restores the search
// paths and removes the folder when it goes. Make it inside the test body:
// the fixture's platform sets the search paths afresh in SetUp.
#pragma once

#include "data/FileUtils.h"
#include "data/PlistValue.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class TestDataFolder {
  public:
    TestDataFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("astro-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))),
          savedPaths_(eng::FileUtils::instance().getSearchPaths())
    {
        std::filesystem::create_directories(folder_);
        std::vector<std::string> paths{folder_.string()};
        paths.insert(paths.end(), savedPaths_.begin(), savedPaths_.end());
        eng::FileUtils::instance().setSearchPaths(paths);
    }
    ~TestDataFolder()
    {
        eng::FileUtils::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(folder_);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    void write(const std::string& name, const eng::PlistValue& value) const { write(name, value.toXml()); }

  private:
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
    static inline int counter_ = 0;
};

// An animation list entry in the shipped format (numbers stored as text).
inline eng::PlistValue animationEntry(const std::string& delay, const std::string& prefix, const std::string& frames)
{
    return eng::PlistValue::makeDictionary({{"delay", eng::PlistValue::makeString(delay)},
                                            {"filenamePrefix", eng::PlistValue::makeString(prefix)},
                                            {"animationFrames", eng::PlistValue::makeString(frames)}});
}
