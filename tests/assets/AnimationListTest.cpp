/*
 * Checks that the animation lists in the asset folder hold the animations, frames and timings the
 * game relies on. A table written by hand pairs lists with animations, and the tests read the
 * property lists from disk to look those entries up. Two tests take their names elsewhere: one
 * walks the lists found in the folder and looks for their frames in both sprite sheets, the other
 * follows the animations that the game's sources load. Playing times are worked out from frame
 * count and delay and held against the game's timers.
 */
#include "AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace assetcheck;

namespace {

// The list is a file name without ".plist"; a new class list or animation has to be added to the
// table below to be covered by the tests that loop over it.
struct ListRecipe {
    std::string list;
    std::vector<std::string> animations;
};

// Every animation each class loads from its own list, and the ending's crowd.
const std::vector<ListRecipe> kLists = {
    {"animations", {"crowdAnim"}},
    {"shuttle", {"deathAnim", "fuelAnim"}},
    {"glider", {"deathAnim", "hitAnim", "travelAnim"}},
    {"scout", {"deathAnim", "hitAnim", "travelAnim"}},
    {"bubblebug", {"deathAnim", "hitAnim", "travelAnim", "intrudingAnim"}},
    {"asteroid", {"deathAnim", "hitAnim"}},
    {"asteroidsmall", {"deathAnim", "hitAnim"}},
    {"killdrill", {"deathAnim", "hitAnim", "travelAnim"}},
    {"shard", {"deathAnim", "hitAnim", "travelAnim"}},
    {"splish", {"deathAnim", "hitAnim", "travelAnim"}},
    {"ticktock", {"deathAnim", "hitAnim", "travelAnim", "countdownAnim"}},
    {"brainstorm", {"deathAnim", "hitAnim", "travelAnim", "attackAnim", "weaponAnim"}},
    {"fourway", {"deathAnim", "hitAnim", "travelAnim", "armAnim", "disarmAnim"}},
    {"gear", {"deathAnim", "hitAnim", "travelAnim", "armAnim", "disarmAnim"}},
    {"brainchild", {"deathAnim", "hitAnim", "travelAnim"}},
    {"bones", {"deathAnim", "hitAnim", "travelAnim"}},
    {"cobolt", {"deathAnim", "hitAnim", "travelAnim"}},
    {"powerupshields", {"idleAnim"}},
    {"powerupfuel", {"idleAnim"}},
    {"powerupautofire", {"idleAnim"}},
    {"powerup1up", {"idleAnim"}},
    {"astronaut", {"idleAnim", "deathAnim", "pickupAnim"}},
    {"insectidroid", {"deathAnim", "hitAnim", "travelAnim"}},
    {"mastermind", {"deathAnim", "hitAnim", "travelAnim", "travelAnimB"}},
    {"quadac", {"deathAnim", "hitAnim", "travelAnim"}},
    {"mechganic", {"deathAnim", "hitAnim", "travelAnim"}},
    {"crystalaze", {"deathAnim", "hitAnim", "travelAnim"}},
    {"killmill", {"deathAnim", "hitAnim", "travelAnim"}},
    {"bubblevicious", {"deathAnim", "hitAnim", "travelAnim", "armAnim", "disarmAnim"}},
    {"shellshock", {"deathAnim", "hitAnim", "travelAnim", "armAnim", "disarmAnim"}},
};

// Seconds for one pass: frames x delay; -1 when the entry is missing.
double length(const std::string& list, const std::string& animation)
{
    const PlistValue root = readPlist(assetDir() / (list + ".plist"));
    const auto entry = root.dict.find(animation);
    if (entry == root.dict.end() || entry->second.dict.count("delay") == 0) return -1;
    // Repeated frames count each time they are named: tokens "1,2,1" with a delay of 0.1 give 3 x
    // 0.1 = 0.3 s. An entry with a delay but no frames gives 0.
    return double(animationFrames(entry->second).size()) * std::stod(entry->second.dict.at("delay").text);
}

} // namespace

TEST(AnimationLists, EveryClassListHoldsTheAnimationsItLoads)
{
    for (const ListRecipe& recipe : kLists) {
        const PlistValue root = readPlist(assetDir() / (recipe.list + ".plist"));
        // readPlist() returns an empty value for a missing file, so isDict tells that case apart
        // from a list that merely lacks an animation.
        ASSERT_TRUE(root.isDict) << recipe.list << ".plist is missing";
        for (const std::string& name : recipe.animations) {
            const auto entry = root.dict.find(name);
            // Must be an ASSERT, because the lines below dereference the entry.
            ASSERT_NE(entry, root.dict.end()) << recipe.list << " lacks " << name;
            // A missing "delay" key makes at() throw, which GoogleTest reports as a failure of
            // this test.
            EXPECT_GT(std::stod(entry->second.dict.at("delay").text), 0.0) << recipe.list << " " << name;
            // The result is also empty when the entry lacks its prefix or its frame list, so this
            // covers both keys.
            EXPECT_FALSE(animationFrames(entry->second).empty()) << recipe.list << " " << name;
        }
    }
}

TEST(AnimationLists, EveryFrameTheyNameIsInBothSheets)
{
    // Taken from the folder and not from the table, so a newly added list is checked without any
    // change here.
    const std::vector<fs::path> lists = animationLists();
    // With no lists the loop would not run at all and the test would pass without checking
    // anything.
    ASSERT_FALSE(lists.empty());
    for (const fs::path& path : lists) {
        const PlistValue root = readPlist(path);
        for (const auto& [name, entry] : root.dict)
            for (const std::string& frame : animationFrames(entry))
                EXPECT_TRUE(inBothSheets(frame)) << path.filename().string() << " " << name << " names " << frame;
    }
}

TEST(AnimationLists, CoverEveryAnimationTheGameCodeLoads)
{
    const SourceUses& uses = gameSourceUses();
    for (const auto& [list, name] : uses.animations) {
        const PlistValue root = readPlist(assetDir() / (list + ".plist"));
        // A missing list file fails here too, since its dictionary reads as empty and the count is
        // 0.
        EXPECT_EQ(root.dict.count(name), 1u) << "src/ loads " << name << " from " << list << ".plist";
    }
    // These names come without a list of their own and are all looked up in the one catalogue, so
    // it is read once, outside the loop.
    const PlistValue catalogue = readPlist(assetDir() / "animations.plist");
    for (const std::string& name : uses.catalogueAnimations)
        EXPECT_EQ(catalogue.dict.count(name), 1u) << "src/ loads " << name << " from animations.plist";
}

TEST(AnimationLists, TimedAnimationsKeepTheGameRules)
{
    // A turret's volley timer (3.5 s) leaves 1.5 s for opening and closing.
    EXPECT_LE(length("fourway", "disarmAnim") + length("fourway", "armAnim"), 1.5);
    // Both lengths are added because closing and opening have to fit into the same gap between
    // volleys.
    EXPECT_LE(length("gear", "disarmAnim") + length("gear", "armAnim"), 1.5);
    // The vulnerable window of the opening bosses starts 0.5 s into the disarm.
    EXPECT_GT(length("bubblevicious", "disarmAnim"), 0.5);
    EXPECT_GT(length("shellshock", "disarmAnim"), 0.5);
    // A countdown of a few seconds, a beam under a second that holds the
    // attack pose for the whole second between beams.
    EXPECT_GE(length("ticktock", "countdownAnim"), 2.0);
    // Together with the lower bound this keeps the countdown between 2 and 5 s.
    EXPECT_LE(length("ticktock", "countdownAnim"), 5.0);
    EXPECT_LT(length("brainstorm", "weaponAnim"), 1.0);
    EXPECT_GE(length("brainstorm", "attackAnim"), 1.0);
    // Played against removal timers: intruding 1.375 s, rescue 0.15 s.
    EXPECT_NEAR(length("bubblebug", "intrudingAnim"), 1.375, 1e-6);
    // The small allowance absorbs rounding: three frames of 0.05 s multiply to slightly more than
    // 0.15 in floating point.
    EXPECT_LE(length("astronaut", "pickupAnim"), 0.15 + 1e-6);
    // The empty-tank sputter ends before the respawn 3 s later.
    EXPECT_LT(length("shuttle", "fuelAnim"), 3.0);
}

TEST(AnimationLists, DeathAnimationsShowAnExplosion)
{
    for (const ListRecipe& recipe : kLists) {
        if (recipe.list == "bubblebug" || recipe.list == "animations") continue; // a bubble pops, it does not explode
        const PlistValue root = readPlist(assetDir() / (recipe.list + ".plist"));
        const auto death = root.dict.find("deathAnim");
        // Lists without a death animation, such as the power-ups with only "idleAnim", are passed
        // over; "astronaut" has one and is checked.
        if (death == root.dict.end()) continue;
        const std::vector<std::string> frames = animationFrames(death->second);
        // A single frame with "Explosion" in its name is enough, wherever it stands in the
        // sequence; the match is case-sensitive.
        const bool blast = std::any_of(frames.begin(), frames.end(),
                                       [](const std::string& f) { return f.find("Explosion") != std::string::npos; });
        // Does not stop the loop, so one run names every list that lacks a blast.
        EXPECT_TRUE(blast) << recipe.list;
    }
}
