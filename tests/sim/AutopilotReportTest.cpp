// The simulator's autopilot: its options, the report's sums, and a level
// played by it from the command line.
#include "AutopilotReport.h"
#include "SimOptions.h"
#include "SimOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the autopilot at three depths: option parsing, the sums over a level's runs, and a whole
// level played by the real program. The first two call the simulator's functions directly. The
// last starts the astrorescue-sim that lies beside the test executable, through the shell, and
// gets back its standard output. Its exit status and error output are dropped, so a failed start
// shows only as missing text.
std::string runSimulatorQuietly(const std::string& arguments)
{
    const fs::path simulator = fs::read_symlink("/proc/self/exe").parent_path() / "astrorescue-sim";
    FILE* pipe = ::popen((simulator.string() + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {};
    std::string text;
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    ::pclose(pipe);
    return text;
}

TEST(AutopilotOptionsTest, ReadsTheReportOptionsAndTheRunSwitch)
{
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseSimOptions({"autopilot-report"}, o, error)) << error;
    EXPECT_EQ(o.command, SimOptions::Command::AutopilotReport);
    EXPECT_EQ(o.reportSeeds, 10);
    EXPECT_FALSE(o.reportJson);

    SimOptions p;
    ASSERT_TRUE(parseSimOptions({"autopilot-report", "--json", "--seeds", "3"}, p, error)) << error;
    EXPECT_EQ(p.reportSeeds, 3);
    EXPECT_TRUE(p.reportJson);
    EXPECT_FALSE(p.area) << "every level unless told";

    SimOptions bosses;
    ASSERT_TRUE(parseSimOptions({"autopilot-report", "--level", "4", "--area", "8"}, bosses, error)) << error;
    EXPECT_EQ(bosses.area, 8);
    EXPECT_EQ(bosses.level, 4);

    SimOptions q;
    ASSERT_TRUE(parseSimOptions({"run", "--autopilot", "--area", "2", "--level", "3", "--seed", "4"}, q, error))
        << error;
    EXPECT_TRUE(q.autopilot);
    EXPECT_EQ(q.area, 2);
    EXPECT_EQ(q.seed, 4u);
    SimOptions r;
    ASSERT_TRUE(parseSimOptions({"run", "--seconds", "5"}, r, error));
    EXPECT_FALSE(r.autopilot) << "off unless asked for";
}

TEST(AutopilotOptionsTest, RefusesBadReportArguments)
{
    // The numbers lie just outside the accepted ranges: 0 and 1001 seeds, areas 0 and 9, level 5.
    // "2x" must not pass as 2, an option at the end lacks its value, and --autopilot is a switch
    // of "run" only.
    const std::vector<std::vector<std::string>> cases = {
        {"autopilot-report", "--seeds"},       {"autopilot-report", "--seeds", "0"},
        {"autopilot-report", "--seeds", "x"},  {"autopilot-report", "--seeds", "1001"},
        {"autopilot-report", "--autopilot"},   {"autopilot-report", "stray"},
        {"autopilot-report", "--seeds", "2x"}, {"autopilot-report", "--area", "9"},
        {"autopilot-report", "--area", "0"},   {"autopilot-report", "--level", "5"},
        {"autopilot-report", "--level"},
    };
    for (const auto& args : cases) {
        SimOptions o;
        std::string error;
        // Calls the report's own parser, not parseSimOptions; each refusal must also leave a
        // message.
        EXPECT_FALSE(parseAutopilotReportOptions(args, o, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AutopilotReportTest, SumsUpTheRunsOfALevel)
{
    // Each run is: cleared, stars, score, lives lost, seconds.
    const std::vector<LevelRun> runs = {
        {true, 2, 40000, 1, 100},
        {false, 0, 90000, 5, 300}, // not cleared: counts for lives only
        {true, 3, 30000, 0, 80},
    };
    const LevelRecord row = summariseRuns(3, 2, runs);
    EXPECT_EQ(row.area, 3);
    EXPECT_EQ(row.level, 2);
    EXPECT_EQ(row.runs, 3);
    EXPECT_EQ(row.cleared, 2);
    // The two bests may come from different runs: the stars here from the third, the score from
    // the first. The 90000 of the run that was not cleared is left out.
    EXPECT_EQ(row.bestStars, 3);
    EXPECT_EQ(row.bestScore, 40000);
    // Over all three runs: (1 + 5 + 0) / 3 = 2.
    EXPECT_DOUBLE_EQ(row.meanLivesLost, 2.0);
    // Over the cleared runs only: (100 + 80) / 2 = 90; with the 300 of the lost run it would be
    // 160.
    EXPECT_DOUBLE_EQ(row.meanSeconds, 90.0);

    // With no cleared run there is nothing to divide by: the mean time is 0, and the score of 5000
    // does not count.
    const LevelRecord none = summariseRuns(8, 4, {{false, 0, 5000, 5, 400}});
    EXPECT_EQ(none.cleared, 0);
    EXPECT_EQ(none.bestScore, 0);
    EXPECT_DOUBLE_EQ(none.meanSeconds, 0.0);

    const std::string json = reportJson({row, none});
    EXPECT_EQ(json.front(), '[');
    // A plain text search, so it also fixes the order of the keys and the lack of spaces between
    // them.
    EXPECT_NE(json.find(R"("area":3,"level":2,"runs":3,"cleared":2,"bestStars":3,"bestScore":40000)"),
              std::string::npos)
        << json;
    EXPECT_NE(reportTable({row}).find("3-2"), std::string::npos);
}

TEST(AutopilotRunTest, ClearsTheFirstLevelAndPlaysTheSameWayForTheSameSeed)
{
    // The 130 seconds must be enough for the autopilot to finish 1-1, or the event below never
    // appears.
    const std::string arguments = "run --autopilot --area 1 --level 1 --seconds 130 --seed 3";
    const std::string first = runSimulatorQuietly(arguments);
    EXPECT_NE(first.find(R"("event":"level-complete","area":1,"level":1)"), std::string::npos);
    // Apart from what withoutStepTimes takes out, both outputs must match to the letter. Two empty
    // outputs would match too, but then the check above has already failed.
    EXPECT_EQ(withoutStepTimes(runSimulatorQuietly(arguments)), withoutStepTimes(first));
}

} // namespace
