// A GameObject with the numbers every actor needs and a state machine.
//
// Every class in play (ship, shots, enemies, bosses, power-ups, astronauts)
// derives directly from GameCharacter and overrides changeState and
// updateStateWithDeltaTime; the level steps each object in play once per
// frame with updateStateWithDeltaTime, in a reverse walk over its children.
// The base versions do nothing. Setters store the value and nothing else:
// setCharacterState runs no state logic, changeState does.
#pragma once

#include "objects/CharacterStates.h"
#include "objects/CoverageRaster.h"
#include "objects/GameObject.h"
#include "render/Animation.h"

#include <vector>

using GameObjectList = std::vector<eng::RefPtr<eng::Node>>;

class GameCharacter : public GameObject {
  public:
    // The node as a GameCharacter, or null (null for null), without a
    // dynamic_cast: for the loops that run over every object in play.
    static GameCharacter* from(eng::Node* node)
    {
        return node != nullptr && node->classMark() == kClassMark ? static_cast<GameCharacter*>(node) : nullptr;
    }

    // T::create() seen as a GameCharacter factory: for tables of the kinds
    // a level or a boss releases.
    template <class T> static eng::RefPtr<GameCharacter> make() { return T::create(); }

    GameCharacter() { setClassMark(kClassMark); }
    bool init() override;

    // The state machine entry: stops what the old state started, then starts
    // the new state's actions, sounds and timers.
    virtual void changeState(CharacterStates newState) { (void)newState; }
    // The per-frame step. dt carries no elapsed time: motion and timing here
    // are counted in frames at 60 per second. objects: the level's children.
    virtual void updateStateWithDeltaTime(float dt, const GameObjectList& objects)
    {
        (void)dt;
        (void)objects;
    }

    virtual int getPositionTag() const { return positionTag; }
    virtual void setPositionTag(int v) { positionTag = v; }
    virtual int getOffsetTag() const { return offsetTag; }
    virtual void setOffsetTag(int v) { offsetTag = v; }
    virtual int getPixelSpeed() const { return pixelSpeed; }
    virtual void setPixelSpeed(int v) { pixelSpeed = v; }
    virtual int getDamagePower() const { return damagePower; }
    virtual void setDamagePower(int v) { damagePower = v; }
    virtual int getCharacterHealth() const { return characterHealth; }
    virtual void setCharacterHealth(int v) { characterHealth = v; }
    virtual int getCharacterScoreValue() const { return characterScoreValue; }
    virtual void setCharacterScoreValue(int v) { characterScoreValue = v; }
    virtual CharacterStates getCharacterState() const { return characterState; }
    virtual void setCharacterState(CharacterStates s) { characterState = s; }

    // Where this object shows, for the pixel test; kept between tests while
    // the object looks the same.
    CoverageRaster& coverageRaster() { return coverageRaster_; }

  protected:
    int positionTag = 0;
    int offsetTag = 0;
    int pixelSpeed = 0;
    int damagePower = 0;
    int characterHealth = 0;
    int characterScoreValue = 0;
    CharacterStates characterState = kStateIdle;

  private:
    static constexpr std::uint8_t kClassMark = 1;
    CoverageRaster coverageRaster_;
};

// Builds an animation from the class's animation list "<className>.plist".
// Null when the list, the name or a frame is missing.
eng::RefPtr<eng::Animation> loadPlistForAnimationWithName(const char* animationName, const char* className);
