/*
 * The parts of the fight that need no knowledge of the boss's class. Each frame, step passes the
 * shots that touch the boss to judge, which asks the hit zone and drives the boss through
 * changeState; the damage state calls back into takeHit. The gauge they share lives in
 * GameManager, not in the boss.
 */
#include "bosses/BossFight.h"

namespace BossFight {

void applyProfile(GameCharacter& boss, const BossProfile& profile)
{
    boss.setGameObjectTypeValue(profile.type);
    boss.setCharacterScoreValue(profile.scoreValue);
    boss.setDamagePower(profile.contactDamage);
}

void playMusic(const BossProfile& profile) { GameManager::sharedGameManager()->playBackgroundTrack(profile.music); }

eng::Vec2 startPoint(eng::Size screen, const BossProfile& profile)
{
    // Whole points only: a 375.5 by 667.5 screen with a start height of 100 gives (187.5, 767).
    return {float(int(screen.width)) * 0.5f, float(int(screen.height)) + profile.startHeight};
}

void descend(GameCharacter& boss, const BossProfile& profile, eng::Vec2 arrival, eng::ActionInterval* travel)
{
    const eng::Vec2 start = startPoint(GameManager::sharedGameManager()->contentSize(), profile);
    boss.setPosition(start);
    boss.setVisible(true);
    if (eng::Node* level = boss.getParent()) level->reorderChild(&boss, kFightZOrder);
    if (travel) boss.runAction(eng::RepeatForever::create(travel).get());
    boss.runAction(
        eng::MoveTo::create(GameManager::durationBetweenPoints(start, arrival, kDescentSpeed), arrival).get());
}

void takeHit()
{
    GameManager::sharedGameManager()->playSoundEffect("SFX_ENEMY_DAMAGE");
    BossLife::takeHit();
}

bool touches(const GameCharacter& boss, const GameCharacter& shot, eng::Rect zone)
{
    // The zone is a copy, so the caller's stays relative: origin (-20, -60) with the boss at (160,
    // 300) becomes (140, 240).
    zone.origin = zone.origin + boss.getPosition();
    return zone.intersectsRect(shot.boundingBox());
}

namespace {

void judge(GameCharacter& boss, const GameCharacter& shot, const HitZone& zone)
{
    // An empty zone yields the default verdict, which damages.
    const HitVerdict verdict = zone ? zone(boss, shot) : HitVerdict{};
    if (!verdict.damages) {
        GameManager::sharedGameManager()->playSoundEffect(verdict.deniedSound);
        return;
    }
    // The gauge has to drop inside this call, since the next line reads it: a boss at 2 falls to 0
    // and dies, one at 3 is left with 1 and lives.
    boss.changeState(kStateTakingDamage);
    if (BossLife::isEmpty())
        boss.changeState(kStateDead);
    else if (boss.getCharacterState() != kStateTakingDamage)
        boss.changeState(kStateTakingDamage);
}

} // namespace

void step(GameCharacter& boss, const GameObjectList& objects, const HitZone& zone)
{
    if (boss.getCharacterState() != kStateSpawning)
        EnemyHits::testHits(boss, objects, [&zone](GameCharacter& b, GameCharacter& shot) { judge(b, shot, zone); });
    EnemyHits::restartOrRemove(boss, kStateSpawning);
}

} // namespace BossFight
