// A sprite that takes part in play: an activity flag and an object kind.
#pragma once

#include "manager/PlayEvents.h"
#include "objects/GameObjectType.h"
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

    // Where the object reports points won and the ship's comings and goings.
    // Borrowed from the game scene through the level; null outside a game
    // scene, and then nothing is reported. An object that releases another
    // hands it its own.
    PlayEvents* getPlayEvents() const { return playEvents; }
    void setPlayEvents(PlayEvents* events) { playEvents = events; }

  protected:
    eng::Size screenSize; // play-field size in points, taken at initialisation
    bool isActive = false;
    bool reactsToScreenBoundaries = false;
    GameObjectType gameObjectType = kObjectTypeDefault;

  private:
    PlayEvents* playEvents = nullptr;
};
