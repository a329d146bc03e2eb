/*
 * Sets a sprite up for play once the sprite's own initialisation has succeeded.
 */
#include "objects/GameObject.h"

#include "manager/GameManager.h"

bool GameObject::init()
{
    if (!eng::Sprite::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    setIsActive(true);
    setGameObjectTypeValue(kObjectTypeDefault);
    return true;
}
