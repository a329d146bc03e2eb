// Rows of the object factory as the enemy test folders check them: a level
// entry type, the base tag of what it creates, its first picture and class.
#pragma once

#include "level/GameLevel.h"
#include "render/SpriteFrameCache.h"

#include <gtest/gtest.h>

struct RowCase {
    int type;
    int tag;
    const char* picture;
    bool (*isClass)(eng::Node*);
};

template <class T> bool is(eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }

// Creates the row's enemy on the right edge (positionTag 4, offset 50) and
// returns it, found by the row's tag plus the entry index; null when missing.
inline GameCharacter* createFromRow(GameLevel& level, const RowCase& c)
{
    level.createObject(c.type, 4, 50);
    return dynamic_cast<GameCharacter*>(level.getChildByTag(c.tag + int(level.getEntryIndex())));
}

// What every enemy made from an entry shows: its class, z-order 10, the
// spawning state, its picture and a start beyond the right edge.
inline void expectCreatedFromRow(GameCharacter& enemy, const RowCase& c, eng::Size screen)
{
    EXPECT_TRUE(c.isClass(&enemy));
    EXPECT_EQ(enemy.getZOrder(), 10);
    EXPECT_EQ(enemy.getCharacterState(), kStateSpawning);
    EXPECT_GT(enemy.getPosition().x, screen.width) << "placed beyond the right edge";
    EXPECT_EQ(enemy.getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
}
