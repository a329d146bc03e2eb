/*
 * Checks how file names are resolved against an ordered list of search folders, using real files
 * in a temporary folder. The fixture points the shared FileUtils at two folders before each test
 * and restores its old paths afterwards. A test writes files and then asks for names; a name
 * without a match gives an empty path and no text.
 */
#include "TempFolder.h"

#include "data/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::FileUtils;

// Two search folders, "first" searched before "second"; the search paths
// the test found are put back afterwards.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        saved_ = FileUtils::instance().getSearchPaths();
        FileUtils::instance().setSearchPaths({(root / "first").string(), (root / "second").string()});
    }
    void TearDown() override { FileUtils::instance().setSearchPaths(saved_); }

    TempFolder root;

  private:
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, FindsFilesInSearchOrder)
{
    root.write("first/both.txt", "first");
    root.write("second/both.txt", "second");
    root.write("second/only.txt", "only");
    root.write("second/sub/deep.txt", "deep");
    std::filesystem::create_directories(root / "first/folder.txt");

    const FileUtils& files = FileUtils::instance();
    EXPECT_EQ(files.fullPathForFilename("both.txt"), (root / "first/both.txt").string());
    EXPECT_EQ(files.fullPathForFilename("only.txt"), (root / "second/only.txt").string());
    EXPECT_EQ(files.readText("sub/deep.txt"), "deep");
    EXPECT_EQ(files.readText("./only.txt"), "only");
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files.readText("missing.txt").has_value());
    EXPECT_EQ(files.fullPathForFilename("folder.txt"), "") << "a folder is not a file";
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, NamesNeverClimbOutOfASearchFolder)
{
    root.write("secret.txt", "secret");
    root.write("first/sub/inner.txt", "inner");
    // The file exists right beside the search folders, so a name that climbed out, or this
    // absolute path taken as it stands, would find it.
    const std::string secret = (root / "secret.txt").string();
    const std::string names[] = {"../secret.txt", "sub/../../secret.txt", "sub/../inner.txt", "..", "sub/..",
                                 secret,          "/etc/passwd"};
    for (const std::string& name : names) {
        EXPECT_EQ(FileUtils::instance().fullPathForFilename(name), "") << name;
        EXPECT_FALSE(FileUtils::instance().readText(name).has_value()) << name;
    }
    // Nothing is found here because the file is not written yet. The same name reads fine below,
    // as it merely begins with two dots.
    EXPECT_EQ(FileUtils::instance().readText("sub/..inner.txt"), std::nullopt) << "only whole components count";
    root.write("first/sub/..inner.txt", "dots");
    EXPECT_EQ(FileUtils::instance().readText("sub/..inner.txt"), "dots");
}

TEST_F(FileUtilsTest, MusicAskedAsMp4IsFoundAsTheShippedOgg)
{
    root.write("second/bgm_title.ogg", "ogg");
    root.write("second/points.mp4", "mp4");
    root.write("first/points.ogg", "ogg");
    root.write("first/sfx.ogg", "ogg");

    const FileUtils& files = FileUtils::instance();
    EXPECT_EQ(files.fullPathForFilename("bgm_title.mp4"), (root / "second/bgm_title.ogg").string());
    // The mp4 name is tried in both folders before the ogg name is tried in either, so
    // second/points.mp4 beats first/points.ogg.
    EXPECT_EQ(files.fullPathForFilename("points.mp4"), (root / "second/points.mp4").string())
        << "the name as asked wins over the fallback in an earlier folder";
    EXPECT_EQ(files.fullPathForFilename("sfx.wav"), "") << "only music falls back";
    // first/sfx.ogg exists and this name would lead to it, so the fallback has to obey the rule
    // against climbing too.
    EXPECT_EQ(files.fullPathForFilename("../first/sfx.mp4"), "");
}

TEST(FileUtilsExecutable, DirectoryHoldsTheRunningProgram)
{
    namespace fs = std::filesystem;
    const fs::path folder = FileUtils::executableDirectory();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    // equivalent compares the files themselves, not the spelling of their paths. The test program
    // must keep the name test_engine_data for this to hold.
    EXPECT_TRUE(fs::equivalent(folder / "test_engine_data", fs::read_symlink("/proc/self/exe")));
}

} // namespace
