// The last boss released by the last entry of the game's last level: the
// level completes only once the boss and every minion it raised are gone,
// and its tally then leads to the ending.
#include "bosses/BossEntryFixture.h"

#include "bosses/ShellShock.h"
#include "manager/SceneTypes.h"

namespace {

class LastLevelTest : public BossEntryFixture {
  protected:
    std::vector<GameCharacter*> minions() const
    {
        std::vector<GameCharacter*> found;
        for (const eng::RefPtr<eng::Node>& child : level->getChildren())
            if (child->getTag() > 11000 && child->getTag() < 20000)
                if (auto* c = dynamic_cast<GameCharacter*>(child.get())) found.push_back(c);
        return found;
    }
};

TEST_F(LastLevelTest, CompletesOnlyOnceTheMinionsAreGoneAndLeadsToTheEnding)
{
    GameManager* game = GameManager::sharedGameManager();
    game->setCurrentAreaA(8);
    game->setCurrentAreaB(4);
    // The stream starts at the second entry; the boss is the last one.
    startLevel({LevelEntry{1, 1, 50, 0}, LevelEntry{30, 2, 90, 2}});
    runUntilStep(300);
    auto* boss = dynamic_cast<ShellShock*>(level->getChildByTag(10800));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getCharacterHealth(), 80);
    EXPECT_TRUE(
        boss->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName("ShellShock-Open-1.png")));

    // Into the fight until the first burst of the wave is out.
    const int fightStep = stepsRun;
    while (boss->getMinionCount() == 0 && stepsRun < fightStep + 20 * 60)
        runUntilStep(stepsRun + 1);
    ASSERT_EQ(boss->getMinionCount(), 3);
    boss->changeState(kStateDead);
    EXPECT_EQ(game->getCurrentScore(), 50000);
    runUntilStep(stepsRun + 3 * 60);
    ASSERT_EQ(level->getChildByTag(10800), nullptr) << "the boss is removed";
    ASSERT_FALSE(minions().empty());
    EXPECT_FALSE(completed()) << "its minions are still about";

    for (GameCharacter* minion : minions())
        minion->removeFromParent();
    runUntilStep(stepsRun + 60);
    EXPECT_TRUE(completed());
    runUntilStep(stepsRun + 20 * 60);
    EXPECT_EQ(game->getCurrentScene(), kEndingScene);
}

} // namespace
