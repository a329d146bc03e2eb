// The line that tells the player progress is not saved: which picture for
// which problem, following the store as saves fail and work again, and the
// title and the tally carrying it.
#include "UiTestFixture.h"

#include "core/Layer.h"
#include "data/UserStore.h"
#include "manager/GameRules.h"
#include "scenes/TitleLayer.h"
#include "ui/LevelCompleteLayer.h"
#include "ui/SaveProblemLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Problem = eng::UserStore::SaveProblem;

// A disk that refuses every write while `full`.
struct RefusingDisk {
    static inline bool full = true;
    static std::string write(const std::string& path, const std::string& text)
    {
        if (full) return std::strerror(ENOSPC);
        std::ofstream(path, std::ios::binary) << text;
        return {};
    }
};

class SaveProblemLineTest : public UiTestFixture {
  protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        store().setReport([](const std::string&) {});
    }
    void TearDown() override
    {
        store().setWriteFile(nullptr);
        store().setReadFile(nullptr);
        if (otherCopy >= 0) ::close(otherCopy);
        UiTestFixture::TearDown();
        store().setReport(nullptr);
    }
    // Reopens the store with saves that fail until told otherwise.
    void refuseSaves()
    {
        RefusingDisk::full = true;
        store().setWriteFile(&RefusingDisk::write);
        store().openAt(storeDir().string());
    }
    // The line among the node's children, or null.
    static SaveProblemLine* lineOf(eng::Node* node)
    {
        for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
            if (auto* line = dynamic_cast<SaveProblemLine*>(child.get())) return line;
        }
        return nullptr;
    }
    static bool showing(const SaveProblemLine* line, Problem problem)
    {
        if (line == nullptr || line->shownProblem() != problem) return false;
        return problem == Problem::None ? !line->isVisible()
                                        : line->isVisible() && shows(line, SaveProblemLine::frameFor(problem));
    }
    int otherCopy = -1;
};

TEST_F(SaveProblemLineTest, EachProblemHasItsPictureAndNoneHasNone)
{
    for (const Problem problem : {Problem::AnotherCopy, Problem::Unreadable, Problem::CannotSave}) {
        const std::string frame = SaveProblemLine::frameFor(problem);
        EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName(frame), nullptr) << frame;
    }
    EXPECT_STREQ(SaveProblemLine::frameFor(Problem::None), "");
}

// A save that fails while the line is up shows at the next frame; one that
// works again takes the line away.
TEST_F(SaveProblemLineTest, FollowsTheStoreAsSavesFailAndWorkAgain)
{
    eng::Scene* scene = startBareScene();
    const eng::RefPtr<SaveProblemLine> line = SaveProblemLine::create({100, 100});
    scene->addChild(line.get());
    runSteps(1);
    EXPECT_TRUE(showing(line.get(), Problem::None));

    refuseSaves();
    store().setInt("Area1-1", 3);
    store().flushInBackground();
    store().waitForWrites();
    runSteps(1);
    EXPECT_TRUE(showing(line.get(), Problem::CannotSave));

    RefusingDisk::full = false;
    store().flushInBackground();
    store().waitForWrites();
    runSteps(1);
    EXPECT_TRUE(showing(line.get(), Problem::None));
}

TEST_F(SaveProblemLineTest, TheTitleSaysThatAnotherCopyHoldsTheSavedGame)
{
    otherCopy = ::open(storeDir().c_str(), O_RDONLY | O_DIRECTORY);
    store().openAt("");
    ASSERT_EQ(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
    store().openAt(storeDir().string());
    const eng::RefPtr<TitleLayer> title = TitleLayer::create();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(showing(lineOf(title.get()), Problem::AnotherCopy));
}

// The tally stores the stars: when that fails the player learns it there.
TEST_F(SaveProblemLineTest, TheTallySaysThatTheStarsCouldNotBeSaved)
{
    eng::RefPtr<GameScene> scene = GameScene::create();
    eng::RefPtr<eng::Layer> levelStandIn = eng::Layer::create();
    scene->addChild(levelStandIn.get(), GameScene::kLevelZ, GameRules::kLevelTag);
    eng::Director::instance().runWithScene(scene.get());
    GameManager::sharedGameManager()->setCurrentAreaA(1);
    GameManager::sharedGameManager()->setCurrentAreaB(1);
    refuseSaves();
    const eng::RefPtr<LevelCompleteLayer> tally = LevelCompleteLayer::create();
    ASSERT_NE(tally, nullptr);
    levelStandIn->addChild(tally.get(), GameScene::kTallyZ, GameRules::kTallyTag);
    store().waitForWrites();
    runSteps(1);
    EXPECT_TRUE(showing(lineOf(tally.get()), Problem::CannotSave));
    eng::Director::instance().reset();
}

} // namespace
