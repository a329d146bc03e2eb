// The kept top-100 pages: made once per change of their board, shared by
// the readers that come meanwhile.
#include "TopPages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(TopPagesTest, APageIsKeptUntilARunIsListedOnItsBoardOrItGrowsOld)
{
    TopPages pages(1000);
    int made = 0;
    auto make = [&made] { return "page " + std::to_string(++made); };
    EXPECT_EQ(pages.get("game", 0, 0, make), "page 1");
    EXPECT_EQ(pages.get("game", 0, 999, make), "page 1");
    EXPECT_EQ(pages.get("game", 7, 999, make), "page 2"); // each week its own page
    pages.invalidate("1-1");                              // another board
    EXPECT_EQ(pages.get("game", 0, 999, make), "page 1");
    pages.invalidate("game"); // every week of the board
    EXPECT_EQ(pages.get("game", 0, 999, make), "page 3");
    EXPECT_EQ(pages.get("game", 7, 999, make), "page 4");
    // Runs verified by another process show within the page's age.
    EXPECT_EQ(pages.get("game", 0, 999 + 1000, make), "page 5");
}

TEST(TopPagesTest, ARunListedWhileThePageIsMadeMakesItAgainForTheNextReader)
{
    TopPages pages;
    EXPECT_EQ(pages.get("game", 0, 0,
                        [&pages] {
                            pages.invalidate("game"); // the store was read before this run was listed
                            return std::string("without the run");
                        }),
              "without the run");
    EXPECT_EQ(pages.get("game", 0, 1, [] { return std::string("with the run"); }), "with the run");
}

TEST(TopPagesTest, ReadersWaitingForAPageShareOneMaking)
{
    TopPages pages;
    std::atomic<int> made = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto slow = [&] {
        ++made;
        released.wait();
        return std::string("page");
    };
    std::vector<std::future<std::string>> readers;
    for (int i = 0; i < 8; ++i)
        readers.push_back(std::async(std::launch::async, [&] { return pages.get("game", 0, 0, slow); }));
    while (made == 0)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the others are waiting by now
    release.set_value();
    for (auto& r : readers)
        EXPECT_EQ(r.get(), "page");
    EXPECT_EQ(made, 1);

    // An old page is still served while one reader makes the new one.
    std::atomic<bool> making = false;
    std::promise<void> second;
    std::shared_future<void> secondReleased = second.get_future().share();
    auto remake = std::async(std::launch::async, [&] {
        return pages.get("game", 0, 5000, [&] {
            making = true;
            secondReleased.wait();
            return std::string("new page");
        });
    });
    while (!making)
        std::this_thread::yield();
    EXPECT_EQ(pages.get("game", 0, 5000, [] { return std::string("made twice"); }), "page");
    second.set_value();
    EXPECT_EQ(remake.get(), "new page");
    EXPECT_EQ(pages.get("game", 0, 5001, [] { return std::string("made twice"); }), "new page");
}

TEST(TopPagesTest, AFailureToMakeAPageLeavesItToTheNextReader)
{
    TopPages pages;
    EXPECT_THROW(pages.get("game", 0, 0, []() -> std::string { throw std::runtime_error("database gone"); }),
                 std::runtime_error);
    EXPECT_EQ(pages.get("game", 0, 0, [] { return std::string("page"); }), "page");
}

} // namespace
