// The Records screen: reached from the title and the level select and back
// again, its three pages, locked achievements greyed, and the watch button
// of an entry that keeps a replay.
#include "ScenesFixture.h"

#include "records/RecordsFile.h"
#include "render/SpriteFrameCache.h"
#include "scenes/LevelSelectLayer.h"
#include "scenes/RecordsLayer.h"
#include "scenes/TitleLayer.h"

#include <string>
#include <vector>

namespace {

// Writes known records to disk, opens the Records screen the way a player would, and judges its
// pages by the text lines and sprites they show. A test that needs records calls storeRecords
// before openFrom, because the screen has to find them in the store. openFrom hands back the layer
// now running, and page and spritesShowing then look into whichever page that layer currently
// holds.
class RecordsSceneTest : public ScenesFixture {
  protected:
    void storeRecords()
    {
        Records records;
        records.setNameAsked();
        // Entered lowest score first, so a table that lists NOVA above ACE shows that the score
        // sets the order. Only this entry names a replay, which is why a single watch button is
        // expected later.
        records.enterGame({"ACE", 5000, 2, 1, 6, "2027-01-01", false, "ace.replay"});
        records.enterGame({"NOVA", 9000, 8, 4, 80, "2027-01-02", true, {}});
        records.enterLevel(1, 3, {4000, 2, 3000, {}}, "2027-01-02");
        records.unlock("grp.ROOKIE", "2027-01-02");
        ASSERT_TRUE(RecordsFile(storeDir().string()).save(records));
        // The entries so far exist only in the local object and the file. Resetting the manager's
        // records makes the screen show what was stored.
        manager()->getRecords().reset();
    }
    RecordsLayer* openFrom(SceneTypes from)
    {
        start(from);
        // When a test loops over several scenes, one is already running on the second pass, and
        // its successor is on screen only after a step.
        runSteps(1);
        if (from == kTitleScene) {
            tap(layer<TitleLayer>()->getChildByTag(TitleLayer::kRecordsTag)->getChildByTag(TitleLayer::kButtonTag));
        } else {
            const eng::Node* menu = layer<LevelSelectLayer>()->getChildByTag(LevelSelectLayer::kRecordsTag);
            // A missing button ends in null, which the callers assert on, instead of front() being
            // called on an empty list.
            if (menu == nullptr || menu->getChildren().empty()) return nullptr;
            tap(menu->getChildren().front().get());
        }
        // The tap only asks for the new scene; without this step layer() would still search the
        // old one.
        runSteps(1);
        return layer<RecordsLayer>();
    }
    static const eng::Node* page(const RecordsLayer* records) { return records->getChildByTag(RecordsLayer::kPageTag); }
    // Counts direct children only, so the detail node has to be passed in by itself. The opacity
    // must match exactly: with the default 255, greyed sprites are left out. An unknown frame name
    // gives 0.
    static int spritesShowing(const eng::Node* node, const std::string& frame, std::uint8_t opacity = 255)
    {
        const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        int count = 0;
        for (const auto& child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            if (sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted) &&
                sprite->getOpacity() == opacity)
                ++count;
        }
        return count;
    }
};

TEST_F(RecordsSceneTest, OpensFromTheTitleAndTheLevelSelectAndGoesBackThere)
{
    for (const SceneTypes from : {kTitleScene, kLevelSelectScene}) {
        SCOPED_TRACE(from);
        RecordsLayer* records = openFrom(from);
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(manager()->getCurrentScene(), kRecordsScene);
        press("Escape");
        runSteps(1);
        EXPECT_EQ(manager()->getCurrentScene(), from);
    }
}

TEST_F(RecordsSceneTest, ThePagesShowTheTableTheLevelBestsAndTheAchievements)
{
    storeRecords();
    RecordsLayer* records = openFrom(kTitleScene);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getPage(), RecordsLayer::Page::Scores);
    EXPECT_EQ(records->scoreLines(),
              (std::vector<std::string>{"1. NOVA 9000  80 2027-01-02", "2. ACE 5000 2-1 6 2027-01-01"}));
    // The ending shows instead of the level.
    EXPECT_EQ(spritesShowing(page(records), "Records-Ending.png"), 1);

    press("Right");
    ASSERT_EQ(records->getPage(), RecordsLayer::Page::Levels);
    EXPECT_EQ(spritesShowing(page(records), "Stars-2.png"), 1);
    // Level 1-3 is the only one with a stored best, so the page holds 1 + 31 = 32 star pictures.
    EXPECT_EQ(spritesShowing(page(records), "Stars-0.png"), 31);
    // Right walks the grid, then turns the page at its edge.
    for (int i = 0; i < 3; ++i)
        press("Right");
    // Focus starts at 0, so three presses reach entry 3, the end of the row, and the fourth turns
    // the page.
    EXPECT_EQ(records->getFocused(), 3);
    press("Right");
    ASSERT_EQ(records->getPage(), RecordsLayer::Page::Achievements);
    EXPECT_EQ(spritesShowing(page(records), "Achv-Rookie.png"), 1);
    EXPECT_EQ(spritesShowing(page(records), "Achv-Jockey.png", 80), 1) << "locked ones are greyed";
    // A tap focuses an achievement and shows its description.
    const eng::Node* jockey = nullptr;
    const eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Achv-Area8.png");
    for (const auto& child : page(records)->getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        // Holds the sprite showing Achv-Area8.png, not the Jockey one counted above. If none
        // matches it stays null and tap() reports the failure.
        if (sprite != nullptr && sprite->isFrameDisplayed(frame)) jockey = sprite;
    }
    tap(jockey);
    EXPECT_EQ(records->getFocused(), 10);
    const eng::Node* detail = page(records)->getChildByTag(RecordsLayer::kDetailTag);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(spritesShowing(detail, "Achv-Area8-Info.png"), 1);
    press("Left");
    press("Left");
    EXPECT_EQ(records->getPage(), RecordsLayer::Page::Levels);
}

TEST_F(RecordsSceneTest, AKeptReplayIsOneTapAwayOnceAWatcherIsThere)
{
    storeRecords();
    RecordsLayer* records = openFrom(kTitleScene);
    ASSERT_NE(records, nullptr);
    // Looks the page up afresh on each call, so it also works after showPage. The pointers are
    // borrowed from the page's menus.
    const auto watchButtons = [&records] {
        std::vector<eng::MenuItem*> found;
        for (const auto& child : page(records)->getChildren()) {
            if (dynamic_cast<eng::Menu*>(child.get()) == nullptr) continue;
            for (const auto& item : child->getChildren())
                if (auto* button = dynamic_cast<eng::MenuItem*>(item.get())) found.push_back(button);
        }
        return found;
    };
    EXPECT_TRUE(watchButtons().empty()) << "no watcher, no watch button";

    std::vector<std::string> watched;
    manager()->getRecords().setReplayWatcher([&watched](const std::string& replay) {
        watched.push_back(replay);
        return true;
    });
    // The page was first shown without a watcher and so without buttons; showing it again adds
    // them.
    records->showPage(RecordsLayer::Page::Scores);
    const std::vector<eng::MenuItem*> buttons = watchButtons();
    ASSERT_EQ(buttons.size(), 1u);
    tap(buttons.front());
    EXPECT_EQ(watched, std::vector<std::string>{"ace.replay"});
    // Keys: down to the second game, Enter.
    press("Down");
    press("Return");
    // One call came from the tap and one from Return. Down was needed because the first row, NOVA,
    // has no replay.
    EXPECT_EQ(watched.size(), 2u);
}

} // namespace
