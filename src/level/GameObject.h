// A sprite that takes part in play: an activity flag and an object kind.
#pragma once

#include "level/GameObjectType.h"
#include "render/Sprite.h"

class GameObject : public eng::Sprite {
  public:
    bool init() override;

    virtual bool getIsActive() const { return isActive; }
    virtual void setIsActive(bool v) { isActive = v; }
    virtual bool getReactsToScreenBoundaries() const { return reactsToScreenBoundaries; }
    virtual void setReactsToScreenBoundaries(bool v) { reactsToScreenBoundaries = v; }
    virtual GameObjectType getGameObjectTypeValue() const { return gameObjectType; }
    virtual void setGameObjectTypeValue(GameObjectType t) { gameObjectType = t; }

  protected:
    eng::Size screenSize; // play-field size in points, taken at initialisation
    bool isActive = false;
    bool reactsToScreenBoundaries = false;
    GameObjectType gameObjectType = kObjectTypeDefault;
};
