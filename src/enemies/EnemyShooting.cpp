/*
 * Works out where shots start and how they are turned, launches them, and supplies the action
 * pieces that a turret's volley is built from. The geometry functions only compute values; fire
 * turns their launches into shots in the shooter's parent. The play functions give null for a
 * missing animation and sequenceOf skips null steps, so a volley still runs its other steps when a
 * picture set is missing.
 */
#include "enemies/EnemyShooting.h"

#include "enemies/EnemyWeapon.h"
#include "manager/GameManager.h"
#include "render/SpriteFrameCache.h"

#include <vector>

namespace EnemyShooting {

std::array<Launch, 4> crossVolley(eng::Vec2 centre, float rotation, float diagonal, float upright)
{
    const float d = diagonal;
    const float e = upright;
    // The cast cuts off the fraction before the test: 90.4 counts as 90 and fires upright, 89.9
    // counts as 89 and fires diagonally. Turning 45 degrees per volley therefore makes the two
    // patterns alternate.
    if (static_cast<long long>(rotation) % 90 != 0) {
        // The offset applies to both axes, so a diagonal of 10 puts the shots about 14.1 points
        // from the centre, close to an upright distance of 14.
        return {{{centre + eng::Vec2{d, d}, 45},
                 {centre + eng::Vec2{d, -d}, 135},
                 {centre + eng::Vec2{-d, -d}, 225},
                 {centre + eng::Vec2{-d, d}, 315}}};
    }
    return {{{centre + eng::Vec2{0, e}, 0},
             {centre + eng::Vec2{e, 0}, 90},
             {centre + eng::Vec2{0, -e}, 180},
             {centre + eng::Vec2{-e, 0}, 270}}};
}

void fire(GameCharacter& shooter, const ShooterShot& shot, std::span<const Launch> launches)
{
    // Played outside the loop, so four shots make one sound; an empty span still plays it.
    GameManager::sharedGameManager()->playSoundEffect(shot.sound);
    for (const Launch& launch : launches)
        EnemyWeapon::launch(shooter.getParent(), shot.tag, launch.rotation, launch.at);
}

eng::Vec2 ahead(eng::Vec2 position, int positionTag, float distance)
{
    // y grows upwards, so an enemy entering from the top travels towards smaller y.
    switch (positionTag) {
    case EnemyPlacement::kFromTop:
        return {position.x, position.y - distance};
    case EnemyPlacement::kFromBottom:
        return {position.x, position.y + distance};
    case EnemyPlacement::kFromLeft:
        return {position.x + distance, position.y};
    case EnemyPlacement::kFromRight:
        return {position.x - distance, position.y};
    default:
        return position;
    }
}

float straightShooterRotation(int positionTag)
{
    // Entry 0 is filler that lets positionTag 1 to 4 index the table directly; the range check
    // below keeps other tags from reading outside it.
    constexpr float kRotation[] = {0, 0, 180, 270, 90};
    if (positionTag < EnemyPlacement::kFromTop || positionTag > EnemyPlacement::kFromRight) return 0;
    return kRotation[positionTag];
}

void showPicture(GameCharacter& character, const char* picture)
{
    // An unknown picture name leaves the current picture showing.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(picture))
        character.setDisplayFrame(frame);
}

eng::RefPtr<eng::FiniteTimeAction> sequenceOf(std::initializer_list<eng::RefPtr<eng::FiniteTimeAction>> steps)
{
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> present;
    for (const eng::RefPtr<eng::FiniteTimeAction>& step : steps)
        if (step) present.push_back(step);
    return eng::Sequence::create(present);
}

eng::RefPtr<eng::FiniteTimeAction> playOnceKeepingLastFrame(eng::Animation* animation)
{
    if (!animation) return nullptr;
    // This changes the animation object itself, so the setting also holds for later playings of
    // the same object.
    animation->setRestoreOriginalFrame(false);
    return eng::Animate::create(animation);
}

// The duration test is written as a negation so that a duration that is not a number also ends in
// a single playing.
eng::RefPtr<eng::FiniteTimeAction> playRepeatedly(eng::Animation* animation, unsigned times)
{
    if (!animation) return nullptr;
    // Passes of no length would all run within one step: once is enough.
    if (!(animation->getDuration() > 0)) return eng::Animate::create(animation);
    return eng::Repeat::create(eng::Animate::create(animation).get(), times);
}

} // namespace EnemyShooting
