// Whole runs of the program through the simulator, from the loading scene,
// with taps and keys from an input script: the way a player goes through
// the front end into play, and back into play after quitting mid-level.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The simulator is built beside the test programs.
fs::path simulator() { return fs::read_symlink("/proc/self/exe").parent_path() / "astrorescue-sim"; }

class Folder {
  public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "astro-flow-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

class SceneFlowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(simulator())) << "build astrorescue-sim beside " << simulator().parent_path();
        ASSERT_FALSE(folder.path().empty());
        fs::create_directories(store());
    }

    [[nodiscard]] fs::path store() const { return folder.path() / "store"; }

    // Runs the program for `seconds` with this input script and the shared
    // store; returns its event lines.
    std::vector<std::string> run(double seconds, const std::string& input)
    {
        const fs::path script = folder.path() / ("input-" + std::to_string(runs++) + ".txt");
        std::ofstream(script) << input;
        const std::string command = simulator().string() + " run --seconds " + std::to_string(seconds) + " --store " +
                                    store().string() + " --input " + script.string() + " 2>&1";
        std::vector<std::string> lines;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return lines;
        std::string text;
        std::array<char, 4096> buffer{};
        for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            text.append(buffer.data(), n);
        EXPECT_EQ(::pclose(pipe), 0) << text;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // The scenes the run went through, by name, in order.
    static std::vector<std::string> scenes(const std::vector<std::string>& lines)
    {
        std::vector<std::string> names;
        const std::string key = "\"event\":\"scene\"";
        for (const std::string& line : lines) {
            if (line.find(key) == std::string::npos) continue;
            const std::size_t at = line.find("\"name\":\"") + 8;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }

    static std::string summary(const std::vector<std::string>& lines)
    {
        return lines.empty() ? std::string() : lines.back();
    }

    Folder folder;
    int runs = 0;
};

const std::vector<std::string> kIntoPlay = {"kLoadingScene", "kStoryScene", "kTitleScene", "kLevelSelectScene",
                                            "kGameScene"};

// Points of a 320 x 180 play field (the simulator's 1280 x 720 window).
constexpr const char* kTapsIntoPlay = "2.2 tap 304 177\n" // skip, while it still fades in
                                      "5 tap 160 68\n"    // touch to start
                                      "7 tap 103 112\n";  // level 1-1

TEST_F(SceneFlowTest, TapsLeadFromTheLogoThroughTheStoryTitleAndLevelSelectIntoPlay)
{
    const std::vector<std::string> lines = run(10, kTapsIntoPlay);
    EXPECT_EQ(scenes(lines), kIntoPlay);
    EXPECT_NE(summary(lines).find("\"scene\":\"kGameScene\",\"area\":1,\"level\":1"), std::string::npos)
        << summary(lines);
}

TEST_F(SceneFlowTest, TheKeyboardAloneLeadsIntoPlay)
{
    const std::vector<std::string> lines = run(10, "3 key Space down\n3.1 key Space up\n"
                                                   "5 key Return down\n5.1 key Return up\n"
                                                   "7 key Return down\n7.1 key Return up\n");
    EXPECT_EQ(scenes(lines), kIntoPlay);
}

TEST_F(SceneFlowTest, AFreshStartAfterQuittingMidLevelResumesThatLevel)
{
    run(12, kTapsIntoPlay);
    const std::vector<std::string> lines = run(3, "");
    EXPECT_EQ(scenes(lines), (std::vector<std::string>{"kLoadingScene", "kGameScene"}));
    EXPECT_NE(summary(lines).find("\"area\":1,\"level\":1"), std::string::npos) << summary(lines);
}

TEST_F(SceneFlowTest, BackFromTheLevelSelectAndTheStoryButtonReplayTheStory)
{
    const std::vector<std::string> lines = run(10,
                                               "3 key Escape down\n3.1 key Escape up\n" // skip the story
                                               "5 key Return down\n5.1 key Return up\n" // start
                                               "6 key Escape down\n6.1 key Escape up\n" // back to the title
                                               "8 tap 100 38\n");                       // story
    EXPECT_EQ(scenes(lines), (std::vector<std::string>{"kLoadingScene", "kStoryScene", "kTitleScene",
                                                       "kLevelSelectScene", "kTitleScene", "kStoryScene"}));
}

} // namespace
