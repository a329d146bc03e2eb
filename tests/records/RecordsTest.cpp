// The records' rules: the order of the high-score table, a level's bests,
// achievements unlocked once, the player name, and what a file read back
// keeps.
#include "records/Records.h"
#include "records/PlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets only what the table's order depends on. The other fields keep their defaults, and a test
// that needs them fills them in afterwards.
GameRecord game(const std::string& name, long long score)
{
    GameRecord g;
    g.name = name;
    g.score = score;
    return g;
}

// Gives the names from first place down, so that one comparison checks who is in the table and in
// what order.
std::vector<std::string> names(const Records& records)
{
    std::vector<std::string> out;
    for (const GameRecord& g : records.games())
        out.push_back(g.name);
    return out;
}

TEST(RecordsTest, TheTableKeepsTheTenBestHighestFirstAndAnEqualScoreGoesBelow)
{
    Records records;
    // The result is the place taken, counted from 0; a game that does not get in yields nullopt.
    EXPECT_EQ(records.enterGame(game("AAA", 500)), 0u);
    EXPECT_EQ(records.enterGame(game("BBB", 900)), 0u);
    EXPECT_EQ(records.enterGame(game("CCC", 500)), 2u); // below the earlier 500
    // 700 fits between BBB's 900 at place 0 and the two 500s, which both move down one.
    EXPECT_EQ(records.enterGame(game("DDD", 700)), 1u);
    EXPECT_EQ(names(records), (std::vector<std::string>{"BBB", "DDD", "AAA", "CCC"}));

    // Four games are in already, so these six fill the table to ten. Their scores are equal, so
    // they line up in order of entry: F0F at place 4 down to F5F at place 9.
    for (int i = 0; i < 6; ++i)
        records.enterGame(game("F" + std::to_string(i) + "F", 100));
    ASSERT_EQ(records.games().size(), Records::kTableSize);
    // Eleventh: equal to the last entry, or below it.
    EXPECT_EQ(records.placeFor(100), std::nullopt);
    // enterGame must agree with placeFor just above: a full table turns away a game that only
    // equals the last score.
    EXPECT_EQ(records.enterGame(game("LATE", 100)), std::nullopt);
    EXPECT_EQ(records.enterGame(game("LOW", 5)), std::nullopt);
    EXPECT_EQ(Records().enterGame(game("NONE", 0)), std::nullopt) << "nothing scored, nothing entered";
    // Still the sixth filler, so the refused games have pushed nobody out.
    EXPECT_EQ(records.games().back().name, "F5F");
    // A better game pushes the tenth out.
    EXPECT_EQ(records.enterGame(game("NEW", 101)), 4u);
    EXPECT_EQ(records.games().size(), Records::kTableSize);
    // 101 beats all six games of 100 and lands at place 4. F5F, the last of them, drops off, and
    // F4F is now tenth.
    EXPECT_EQ(records.games().back().name, "F4F");
}

TEST(RecordsTest, ALevelKeepsEachBestOnItsOwn)
{
    // The three flags are what enterLevel should report as improved; the last three numbers are
    // the bests that should stand once this result and those before it are in.
    struct Case {
        LevelResult result;
        bool score, stars, time;
        long long bestScore;
        int bestStars, fastest;
    };
    // Played in order on 3-2.
    const Case cases[] = {
        {{1000, 1, 600, {}}, true, true, true, 1000, 1, 600},    // the first clear is a best in every way
        {{900, 2, 700, {}}, false, true, false, 1000, 2, 600},   // more stars only
        {{900, 2, 500, {}}, false, false, true, 1000, 2, 500},   // faster only
        {{1000, 2, 500, {}}, false, false, false, 1000, 2, 500}, // equal is no best
        {{2000, 1, 0, {}}, true, false, false, 2000, 2, 500},    // untimed: the time stays
    };
    // One object takes all the results, so each row builds on the bests left by the rows above;
    // moving a row changes what the later ones should expect.
    Records records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bestScore);
        const LevelImprovement better = records.enterLevel(3, 2, c.result, "2027-01-02");
        EXPECT_EQ(better.score, c.score);
        EXPECT_EQ(better.stars, c.stars);
        EXPECT_EQ(better.time, c.time);
        const LevelBest& best = *records.level(3, 2);
        EXPECT_EQ(best.bestScore, c.bestScore);
        EXPECT_EQ(best.bestStars, c.bestStars);
        EXPECT_EQ(best.fastestFrames, c.fastest);
    }
    // The neighbouring level is untouched: a level that exists but was not played has a record of
    // zeros, while one outside the game, such as 9-1, has none at all.
    EXPECT_EQ(records.level(3, 1)->bestStars, 0);
    EXPECT_EQ(records.level(9, 1), nullptr);
    // There is no area 0, so nothing counts as improved, although this result would beat an empty
    // record in every way.
    EXPECT_FALSE(records.enterLevel(0, 4, {10, 3, 10, {}}, "2027-01-02").any());
}

TEST(RecordsTest, AnAchievementUnlocksOnceAndKeepsItsFirstDate)
{
    Records records;
    // True is returned only when the id is known and not yet unlocked, so a caller can use it to
    // announce an achievement once.
    EXPECT_TRUE(records.unlock("grp.ROOKIE", "2027-01-01"));
    EXPECT_FALSE(records.unlock("grp.ROOKIE", "2027-01-02"));
    EXPECT_FALSE(records.unlock("grp.UNKNOWN", "2027-01-02"));
    // Neither the repeat nor the unknown id has added an entry.
    ASSERT_EQ(records.achievements().size(), 1u);
    EXPECT_EQ(records.achievement("grp.ROOKIE")->date, "2027-01-01");
    EXPECT_EQ(records.achievement("grp.SPACE_JOCKEY"), nullptr);
}

TEST(PlayerNameTest, NamesFollowTheRulesOrSayWhyNot)
{
    using V = PlayerName::Verdict;
    struct Case {
        const char* name;
        V verdict;
    };
    // The lengths sit on both sides of the limits: 3 and 12 characters pass, 2 and 13 do not.
    // Spaces are fine inside a name but not at its ends, and a letter outside ASCII is refused
    // like a lower-case one.
    const Case cases[] = {
        {"ACE", V::Accepted},     {"MAX-9 ZERO", V::Accepted}, {"ABCDEFGHIJKL", V::Accepted},
        {"AB", V::TooShort},      {"", V::TooShort},           {"ABCDEFGHIJKLM", V::TooLong},
        {"ace", V::BadCharacter}, {"A_B", V::BadCharacter},    {"A\xC3\xA9Z", V::BadCharacter},
        {" ACE", V::EdgeSpace},   {"ACE ", V::EdgeSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerName::check(c.name), c.verdict);
    }
    Records records;
    EXPECT_EQ(records.playerName(), "PILOT");
    // A refused name must leave the current one standing, here the default.
    EXPECT_FALSE(records.setPlayerName("no"));
    EXPECT_EQ(records.playerName(), "PILOT");
    EXPECT_TRUE(records.setPlayerName("NOVA-7"));
    EXPECT_EQ(records.playerName(), "NOVA-7");
}

TEST(RecordsTest, WhatIsReadBackIsWhatWasWrittenAndNonsenseIsLeftOut)
{
    Records records;
    records.setPlayerName("NOVA");
    records.setNameAsked();
    // Every field gets a value of its own, so that one lost on the way to the plist and back
    // cannot pass for a default.
    GameRecord best = game("NOVA", 4200);
    best.area = 8;
    best.level = 4;
    best.stars = 90;
    best.date = "2027-01-02";
    best.ending = true;
    best.replay = "run-0001.replay";
    records.enterGame(best);
    records.enterGame(game("PILOT", 10));
    records.enterLevel(2, 4, {1500, 3, 3600, "clear-2-4.replay"}, "2027-01-02");
    records.unlock("grp.AREA2_CLEARED", "2027-01-02");
    records.addGameStars(5);

    // The round trip stays in memory; no file is involved.
    const Records back = Records::fromPlist(records.toPlist());
    EXPECT_EQ(back.playerName(), "NOVA");
    EXPECT_TRUE(back.nameAsked());
    EXPECT_EQ(back.gameStars(), 5);
    ASSERT_EQ(back.games().size(), 2u);
    const GameRecord& first = back.games().front();
    EXPECT_EQ(first.score, 4200);
    EXPECT_EQ(first.area * 10 + first.level, 84);
    EXPECT_EQ(first.stars, 90);
    EXPECT_EQ(first.date, "2027-01-02");
    EXPECT_TRUE(first.ending);
    EXPECT_EQ(first.replay, "run-0001.replay");
    EXPECT_EQ(back.level(2, 4)->bestScore, 1500);
    EXPECT_EQ(back.level(2, 4)->fastestFrames, 3600);
    EXPECT_EQ(back.level(2, 4)->replay, "clear-2-4.replay");
    EXPECT_EQ(back.achievement("grp.AREA2_CLEARED")->date, "2027-01-02");

    // A hand-edited file: out of order, a level that does not exist, a bad
    // name, a replay that names a path, an unknown achievement.
    const eng::PlistValue edited = eng::PlistValue::parse(R"({
        "PlayerName": "<script>",
        "Games": [
            {"Name": "LOW", "Score": 5, "Area": 1, "Level": 1, "Replay": "../../etc/passwd"},
            {"Name": "HIGH", "Score": 50, "Area": 2, "Level": 1, "Date": "yesterday"},
            {"Name": "NOPE", "Score": 99, "Area": 9, "Level": 1}
        ],
        "Levels": {"1-1": {"Stars": 7, "Score": -3}},
        "Achievements": [{"Id": "grp.CHEAT", "Date": "2027-01-01"}]
    })");
    // Stops here if the text itself does not parse; otherwise the checks below would be judging an
    // empty value rather than the mending.
    ASSERT_TRUE(edited.isDictionary());
    const Records mended = Records::fromPlist(edited);
    EXPECT_EQ(mended.playerName(), "PILOT");
    // The game in area 9 is dropped despite its top score, and the other two are put back in
    // order, 50 before 5.
    EXPECT_EQ(names(mended), (std::vector<std::string>{"HIGH", "LOW"}));
    // A bad date or replay name costs only that field; the game itself stays in the table.
    EXPECT_EQ(mended.games()[0].date, "");
    EXPECT_EQ(mended.games()[1].replay, "");
    // Numbers out of range are pulled to the nearest limit: 7 stars become 3, and a score of -3
    // becomes 0.
    EXPECT_EQ(mended.level(1, 1)->bestStars, 3);
    EXPECT_EQ(mended.level(1, 1)->bestScore, 0);
    EXPECT_TRUE(mended.achievements().empty());
}

} // namespace
