// A level that releases bosses from its own entries through the object
// factory, with the questions every such test asks.
#pragma once

#include "level/LevelTestFixture.h"

#include <string>

class BossEntryFixture : public LevelTestFixture {
  protected:
    // The stream never releases the first entry, so tests start with this one.
    static constexpr LevelEntry kSkipped{1, 1, 50, 0};

    // The level stops checking for completion once it has completed.
    bool completed() const { return !level->isScheduled(&GameLevel::levelProgressCheck); }
    GameCharacter* tagged(int tag) const { return dynamic_cast<GameCharacter*>(level->getChildByTag(tag)); }
};
