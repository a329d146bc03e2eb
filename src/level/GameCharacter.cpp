/*
 * Passes initialisation on to GameObject and looks up a named animation in a class's list, giving
 * null for null arguments.
 */
#include "level/GameCharacter.h"

#include "manager/AnimationList.h"

#include <string>

bool GameCharacter::init() { return GameObject::init(); }

eng::RefPtr<eng::Animation> loadPlistForAnimationWithName(const char* animationName, const char* className)
{
    if (!animationName || !className) return nullptr;
    return AnimationList::read(std::string(className) + ".plist").animationNamed(animationName);
}
