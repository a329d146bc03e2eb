/*
 * Passes initialisation on to GameObject and looks animations up by name in a class's own plist,
 * through the shared GameManager's animation lists.
 */
#include "objects/GameCharacter.h"

#include "manager/GameManager.h"

#include <string>

bool GameCharacter::init() { return GameObject::init(); }

eng::RefPtr<eng::Animation> loadPlistForAnimationWithName(const char* animationName, const char* className)
{
    if (!animationName || !className) return nullptr;
    return GameManager::sharedGameManager()
        ->animationList(std::string(className) + ".plist")
        .animationNamed(animationName);
}
