// The event monitor's spawn and removal lines, polled after changes made to
// a running level's list.
#include "EventMonitor.h"

#include "level/LevelTestFixture.h"

#include "render/Sprite.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

class EventMonitorPollTest : public LevelTestFixture {
  protected:
    // The spawn and removal lines of one poll, as "+tag" and "-tag".
    std::vector<std::string> poll()
    {
        out.str("");
        monitor.setFrame(++frame);
        monitor.poll();
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) {
            const auto tag = line.find("\"tag\":");
            if (tag == std::string::npos) continue;
            const std::string number = line.substr(tag + 6, line.find_first_of(",}", tag) - tag - 6);
            if (line.find("\"event\":\"spawn\"") != std::string::npos) lines.push_back("+" + number);
            if (line.find("\"event\":\"removed\"") != std::string::npos) lines.push_back("-" + number);
        }
        return lines;
    }

    std::ostringstream out;
    EventMonitor monitor{out};
    std::uint64_t frame = 0;
};

using Lines = std::vector<std::string>;

} // namespace

// Objects that join are reported in the level's order, those that leave in
// the order they were reported; a child that is reordered, or leaves and
// joins again between two polls, was there all along; sprites are no
// objects.
TEST_F(EventMonitorPollTest, ReportsTheObjectsThatJoinedAndLeftSinceTheLastPoll)
{
    startLevel({});
    runSteps(1);
    EXPECT_EQ(poll(), (Lines{"+0"}));
    Stand* a = addStand(20001);
    Stand* b = addStand(20002);
    level->addChild(eng::Sprite::create().get(), 5, 20003);
    EXPECT_EQ(poll(), (Lines{"+20001", "+20002"}));
    EXPECT_EQ(monitor.objectsInPlay(), 3u);
    level->reorderChild(b, 3);
    EXPECT_EQ(poll(), Lines{});
    eng::RefPtr<Stand> keep(a);
    a->removeFromParent(false);
    level->addChild(a, 10, 20001);
    addStand(20004);
    EXPECT_EQ(poll(), (Lines{"+20004"}));
    b->removeFromParent();
    keep->removeFromParent();
    EXPECT_EQ(poll(), (Lines{"-20001", "-20002"}));
    EXPECT_EQ(poll(), Lines{});
    EXPECT_EQ(monitor.objectsInPlay(), 2u);
}
