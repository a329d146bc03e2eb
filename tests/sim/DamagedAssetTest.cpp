// Damaged data, one file at a time: every file of the built asset folder is
// in turn missing, cut short or overwritten with garbage, and the game must
// go on without it. Pictures, property lists and fonts are tried through the
// simulator (start-up into the front end, and a level that uses the file);
// sounds and music, which the simulator's silent backend never opens, are
// tried through the SDL2_mixer backend on the dummy audio driver. The list
// of files is read from the asset folder, so a new asset is tried without
// editing this test.
#include "audio/SdlAudioEngine.h"
#include "data/FileUtils.h"
#include "level/ObjectFactory.h"
#include "levels/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path binFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }
fs::path assetFolder() { return binFolder().parent_path() / "assets"; }

bool isAudio(const fs::path& file) { return file.extension() == ".wav" || file.extension() == ".ogg"; }

std::vector<std::string> shippedAssets(bool audio)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(assetFolder(), error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && isAudio(it->path()) == audio) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

enum class Damage { Missing, Truncated, Garbage };
constexpr std::array<Damage, 3> kDamages{Damage::Missing, Damage::Truncated, Damage::Garbage};
const char* damageName(Damage d)
{
    return d == Damage::Missing ? "missing" : d == Damage::Truncated ? "truncated" : "garbage";
}

// Replaces `file` (a link to or copy of the shipped one) by its damaged form.
void damage(const fs::path& file, Damage how)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(file);
    if (how == Damage::Missing) return;
    if (how == Damage::Truncated) {
        bytes.resize(bytes.size() / 2);
    } else {
        std::mt19937 random(std::uint32_t(bytes.size()));
        for (char& c : bytes)
            c = char(random());
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

// A copy of the game beside its own asset folder: the simulator looks for
// its data at <its folder>/../assets. It lives in the build tree, on the
// same file system, so its files can be hard links; damage() replaces a link
// by a new file, so the shipped one is untouched.
class GameCopy {
  public:
    GameCopy()
    {
        std::string pattern = (binFolder().parent_path() / "damaged-game-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "assets");
        place(binFolder() / "astrorescue-sim", root_ / "bin" / "astrorescue-sim");
        for (const fs::directory_entry& entry : fs::directory_iterator(assetFolder()))
            place(entry.path(), root_ / "assets" / entry.path().filename());
    }
    ~GameCopy()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    [[nodiscard]] fs::path asset(const std::string& name) const { return root_ / "assets" / name; }
    [[nodiscard]] fs::path simulator() const { return root_ / "bin" / "astrorescue-sim"; }
    [[nodiscard]] const fs::path& root() const { return root_; }

  private:
    static void place(const fs::path& from, const fs::path& to)
    {
        std::error_code error;
        fs::create_hard_link(from, to, error);
        if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    fs::path root_;
};

struct Outcome {
    int exitCode = -1;
    std::string lastLine;
    std::string errors;
};

Outcome run(const GameCopy& game, const std::string& arguments)
{
    const fs::path errors = game.root() / "stderr.txt";
    const std::string command = game.simulator().string() + " " + arguments + " 2>" + errors.string();
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 8192> line{};
    while (std::fgets(line.data(), int(line.size()), pipe) != nullptr)
        outcome.lastLine = line.data();
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    outcome.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

// The level to play with an asset damaged: for a character's animation list
// (named after the class, e.g. killdrill.plist) the first level that brings
// that character, known by the first picture of its factory row
// ("KillDrill-Travel-1.png"); 1-1 for everything else.
const LevelDefinition& levelUsing(const std::string& asset)
{
    // The levels are a data file of the built assets.
    if (eng::FileUtils::instance().getSearchPaths().empty())
        eng::FileUtils::instance().setSearchPaths({assetFolder().string()});
    const std::string stem = fs::path(asset).stem().string();
    for (const LevelDefinition& level : LevelCatalogue::definitions()) {
        for (const LevelEntry& entry : LevelCatalogue::entries(level)) {
            const ObjectFactory::Row* row = ObjectFactory::find(entry.type);
            if (row == nullptr) continue;
            std::string picture;
            for (const char c : std::string(row->firstFrame)) {
                if (c != '-') picture += char(std::tolower(static_cast<unsigned char>(c)));
            }
            if (picture.rfind(stem, 0) == 0) return level;
        }
    }
    return *LevelCatalogue::find(1, 1);
}

class DamagedAssetTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedAssetTest, TheGameStartsAndPlaysALevelWithout)
{
    GameCopy game;
    const std::string& asset = GetParam();
    const LevelDefinition& level = levelUsing(asset);
    for (const Damage how : kDamages) {
        SCOPED_TRACE(damageName(how));
        damage(game.asset(asset), how);
        // Through the logo and the story to the title, then a level with the
        // ship thrusting, turning and firing.
        const Outcome frontEnd = run(game, "run --seconds 20");
        EXPECT_EQ(frontEnd.exitCode, 0) << frontEnd.errors;
        EXPECT_NE(frontEnd.lastLine.find("\"frames\":1200"), std::string::npos) << frontEnd.lastLine;
        const fs::path input = game.root() / "input.txt";
        std::ofstream(input) << "0 fire down\n3 thrust down\n4 left down\n5 left up\n9 thrust up\n";
        const Outcome play = run(game, "run --area " + std::to_string(level.area) + " --level " +
                                           std::to_string(level.level) + " --seconds 40 --input " + input.string());
        EXPECT_EQ(play.exitCode, 0) << play.errors;
        EXPECT_NE(play.lastLine.find("\"frames\":2400"), std::string::npos) << play.lastLine;
        EXPECT_EQ(play.errors.find("Sanitizer"), std::string::npos) << play.errors;
        fs::remove(game.asset(asset));
        fs::copy_file(assetFolder() / asset, game.asset(asset));
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (const char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryAsset, DamagedAssetTest, ::testing::ValuesIn(shippedAssets(false)), testName);

// Sounds and music through the real mixer (on SDL's dummy driver): a file
// that is missing or does not decode is silence, never a fault.
class DamagedSoundTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedSoundTest, PlaysAsSilenceOrAsFarAsItGoes)
{
    std::string pattern = (fs::temp_directory_path() / "astro-damaged-sound-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder(pattern);
    const std::string& asset = GetParam();
    const std::vector<std::string> searchPaths = eng::FileUtils::instance().getSearchPaths();
    eng::FileUtils::instance().setSearchPaths({folder.string()});
    for (const Damage how : kDamages) {
        SCOPED_TRACE(damageName(how));
        fs::copy_file(assetFolder() / asset, folder / asset, fs::copy_options::overwrite_existing);
        damage(folder / asset, how);
        std::unique_ptr<eng::SdlAudioEngine> audio = eng::SdlAudioEngine::create();
        if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
        if (fs::path(asset).extension() == ".wav") {
            audio->preloadEffect(asset);
            const unsigned id = audio->playEffect(asset);
            if (how != Damage::Truncated) {
                EXPECT_EQ(id, 0u);
            }
            audio->stopEffect(id);
            audio->unloadEffect(asset);
        } else {
            audio->preloadBackgroundMusic(asset);
            audio->playBackgroundMusic(asset, true);
            if (how != Damage::Truncated) {
                EXPECT_FALSE(audio->isBackgroundMusicPlaying());
            }
            audio->stopBackgroundMusic();
        }
    }
    eng::FileUtils::instance().setSearchPaths(searchPaths);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EverySound, DamagedSoundTest, ::testing::ValuesIn(shippedAssets(true)), testName);

} // namespace
