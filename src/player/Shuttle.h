// The player's ship, tag 0 of the level layer.
//
// It owns everything the player controls or suffers directly: turning,
// thrust with inertia, single or automatic fire, collisions with hostile
// objects (tags 10000..20000), shields and fuel bookkeeping, death by
// damage or an empty tank, the timed respawn and the scripted intruder
// sequence that follows a BubbleBug boarding. The shared counters (fuel,
// shields, lives, panic mode, intruder alert, autofire) live on GameManager.
//
// Motion is counted per frame: speeds are points per frame and turn rates
// degrees per frame, never scaled by the frame time.
#pragma once

#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"
#include "objects/GameCharacter.h"

class Shuttle : public GameCharacter {
  public:
    static constexpr int kShotZ = 20;
    static constexpr int kFullTank = 100;
    static constexpr int kFullShields = 100;
    static constexpr float kFirstAppearanceSeconds = 3.0f;
    static constexpr float kFuelTickSeconds = 2.0f;
    // Seconds from entering kStateIntruded to the end of the intrusion.
    static constexpr float kIntrusionSeconds = 32.5f;

    static eng::RefPtr<Shuttle> create();
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = eng::RefPtr(a); }
    virtual eng::Animation* getFuelAnim() const { return fuelAnim.get(); }
    virtual void setFuelAnim(eng::Animation* a) { fuelAnim = eng::RefPtr(a); }
    // The three touch controls are borrowed from the controller layer; null
    // means "not pressed".
    virtual eng::VirtualJoystick* getDpad() const { return dpad; }
    virtual void setDpad(eng::VirtualJoystick* j) { dpad = j; }
    virtual eng::VirtualButton* getBbutton() const { return bButton; }
    virtual void setBbutton(eng::VirtualButton* b) { bButton = b; }
    virtual eng::VirtualButton* getAbutton() const { return aButton; }
    virtual void setAbutton(eng::VirtualButton* b) { aButton = b; }
    // The rotation as stored at the end of the previous frame, in degrees.
    virtual float getAngle() const { return angle; }
    virtual void setAngle(float a) { angle = a; }

    void initAnimations();
    // The engine's per-frame step: firing, thrust, flame, turning, heading,
    // movement, clamp, frame and rotation, in that order.
    void update(float dt) override;
    // The level loop's step: collisions with hostile objects.
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    // A hook for joystick-driven subclasses; does nothing.
    void applyJoystick(eng::VirtualJoystick* joystick, float dt);
    void changeState(CharacterStates newState) override;

    void weaponFire();
    void fireDone(float dt = 0);
    void drainFuel(float dt = 0);
    void newLife(float dt = 0);
    void changeStateToInvincible(float dt = 0);

    // The intruder timetable, in the order of its steps.
    void intruder(float dt = 0);
    void intruderLeft1(float dt = 0);
    void intruderRight1(float dt = 0);
    void intruderLeft2(float dt = 0);
    void intruderStraight1(float dt = 0);
    void intruderRight2(float dt = 0);
    void intruderLeft3(float dt = 0);
    void intruderRight3(float dt = 0);
    void intruderStraight2(float dt = 0);
    void turnOffIntruderAlert(float dt = 0);
    void fire1(float dt = 0);
    void clearFire1(float dt = 0);
    void fire2(float dt = 0);
    void clearFire2(float dt = 0);
    void intruderDead(float dt = 0);
    void levelProgressCheck(float dt = 0);

    // Read-outs of the flight state, for the HUD, tools and tests.
    [[nodiscard]] float getSpeed() const { return speed; }
    [[nodiscard]] float getShipRotation() const { return shipRotation; }
    [[nodiscard]] float getHeading() const { return heading; }
    [[nodiscard]] bool getIsIntruded() const { return isIntruded; }
    [[nodiscard]] bool getIntruderTurnLeft() const { return intruderTurnLeft; }
    [[nodiscard]] bool getIntruderTurnRight() const { return intruderTurnRight; }
    [[nodiscard]] int getThrustFrame() const { return shownThrustFrame; }
    [[nodiscard]] bool isWeaponReady() const { return weaponReady; }
    [[nodiscard]] bool isLaunched() const { return launched; }

    static float DegreesToRadians(float degrees);

  protected:
    // screenSize (GameObject) is refreshed every frame: the clamp box.
    float shipRotation = 0;
    float heading = 0;
    bool isIntruded = false;
    bool intruderTurnLeft = false;
    bool intruderTurnRight = false;
    int pendingDamage = 0;
    int thrustFrame = 0;
    int shownThrustFrame = 0;
    float speed = 0;
    eng::Vec2 shipPosition;
    bool weaponReady = true;
    bool triggerReleased = true;
    bool launched = false;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> fuelAnim;
    eng::VirtualJoystick* dpad = nullptr;
    eng::VirtualButton* bButton = nullptr;
    eng::VirtualButton* aButton = nullptr;
    float angle = 0;

  private:
    void handleFiring();
    void applyThrust();
    void applyTurning();
    void showThrustFrame();
    void takeDamage();
    // Starts every step of the intruder timetable afresh.
    void scheduleIntruderTimetable();
    // Death or an empty tank during an intrusion: the intrusion ends now and
    // no later step of the timetable runs.
    void endIntrusionNow();
    void dieWith(const char* sound, eng::Animation* animation, float respawnSeconds);
    void showFrame(const char* name);
};
