/*
 * Feeds short snippets to SourceUses::scan and compares the sets it fills. The snippets are only
 * read as text, so they need not compile.
 */
#include "SourceScanner.h"

#include <gtest/gtest.h>

using assetcheck::SourceUses;

TEST(SourceScanner, FindsPicturesFamiliesAnimationsSoundsAndMusicInCode)
{
    SourceUses uses;
    // The "%s%s.png" line must leave no trace in either set, and the spaced-out call must match
    // like the tight one.
    uses.scan(R"cpp(
        auto s = Sprite::createWithSpriteFrameName("Glider-1.png");
        frame = format("Fuel-%i.png", index);
        frame = format("%s%s.png", prefix, token);
        travel = loadPlistForAnimationWithName("travelAnim", "glider");
        death = loadPlistForAnimationWithName( "deathAnim" , "glider" );
        crowd = GameManager::loadAnimation("crowdAnim");
        playSoundEffect("SFX_EXPLOSION_1");
        playBackgroundTrack("bgm_area1.mp4");
    )cpp");
    EXPECT_EQ(uses.pictures, (std::set<std::string>{"Glider-1.png"}));
    EXPECT_EQ(uses.families, (std::set<std::string>{"Fuel-%i.png"}));
    // Each pair is stored list first, the reverse of the argument order in the call.
    EXPECT_EQ(uses.animations,
              (std::set<std::pair<std::string, std::string>>{{"glider", "travelAnim"}, {"glider", "deathAnim"}}));
    EXPECT_EQ(uses.catalogueAnimations, (std::set<std::string>{"crowdAnim"}));
    EXPECT_EQ(uses.soundKeys, (std::set<std::string>{"SFX_EXPLOSION_1"}));
    EXPECT_EQ(uses.music, (std::set<std::string>{"bgm_area1.mp4"}));
}

TEST(SourceScanner, IgnoresNamesOutsideStringLiterals)
{
    SourceUses uses;
    // The note ends in ".png" but holds a space, which no picture name may; SFX_NAME has no quotes
    // around it.
    uses.scan("int Glider = 1; const char* note = \"a Glider-1.png\"; const char* key = SFX_NAME;");
    EXPECT_TRUE(uses.pictures.empty());
    EXPECT_TRUE(uses.soundKeys.empty());
}

TEST(SourceScanner, SkipsCommentsAndCharacterLiterals)
{
    SourceUses uses;
    // The apostrophes in the comments and the quoted '"' must not open a literal, or the names
    // after them would be swallowed.
    uses.scan("// the ship's \"Old-1.png\"\n/* \"Old-2.png\" */ char q = '\"'; f(\"New-1.png\"); // don't\n"
              "g(\"SFX_PAUSE\");");
    EXPECT_EQ(uses.pictures, (std::set<std::string>{"New-1.png"}));
    EXPECT_EQ(uses.soundKeys, (std::set<std::string>{"SFX_PAUSE"}));
}
