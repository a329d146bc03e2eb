/*
 * Makes a minion through its kind's function, gives it picture, tags and state, and only then adds
 * it to the boss's parent.
 */
#include "bosses/BossMinion.h"

#include "render/SpriteFrameCache.h"

namespace BossMinion {

GameCharacter* launch(GameCharacter& boss, int& minionCount, const MinionKind& kind, const MinionEntry& entry)
{
    eng::Node* level = boss.getParent();
    if (!level || !kind.create) return nullptr;
    eng::RefPtr<GameCharacter> minion = kind.create();
    if (!minion) return nullptr;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(kind.frame)) {
        minion->setTexture(frame->getTexture());
        minion->setDisplayFrame(frame);
    }
    minion->setOffsetTag(entry.offsetTag);
    minion->setPositionTag(entry.positionTag);
    if (entry.placedAt) minion->setPosition(*entry.placedAt);
    minion->setPlayEvents(boss.getPlayEvents());
    minion->changeState(kStateSpawning);
    // Raised before the tag is built: with the count at 0, a kind based at 12100 gets tag 12101.
    ++minionCount;
    level->addChild(minion.get(), kZOrder, kind.tagBase + minionCount);
    // The local reference ends here; the level's own keeps the minion alive.
    return minion.get();
}

} // namespace BossMinion
