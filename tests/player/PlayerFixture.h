// A level in a bare in-game scene with the controller layer wired to the
// ship, for driving the player's classes frame by frame. Every picture the
// player's classes use is replaced by an opaque square of a known size, so
// contacts depend only on positions.
#pragma once

#include "../support/GameTestFixture.h"

#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameRules.h"
#include "player/ControllerLayer.h"
#include "player/Shuttle.h"
#include "player/ShuttleWeapon.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

// A hostile object that only sits where it is put and remembers the last
// state it was sent to.
class Hazard : public GameCharacter {
  public:
    static eng::RefPtr<Hazard> create(int damage)
    {
        eng::RefPtr<Hazard> hazard = eng::createWithInit<Hazard>();
        hazard->setDamagePower(damage);
        hazard->setDisplayFrame(eng::SpriteFrameCache::instance().getSpriteFrameByName("Test-Hazard.png"));
        return hazard;
    }
    void changeState(CharacterStates s) override { setCharacterState(s); }
};

class PlayerFixture : public GameTestFixture {
  protected:
    static constexpr float kShipSide = 24;
    static constexpr float kItemSide = 16;

    void SetUp() override
    {
        GameTestFixture::SetUp();
        store().setBool("SoundsEnabled", true);
        store().setBool("MusicEnabled", true);
        installSquares();
    }

    // Builds the scene; a test may change the window size before.
    void startLevel()
    {
        scene_ = GameScene::create();
        controls_ = ControllerLayer::create();
        controls_->setPlayEvents(scene_.get());
        scene_->addControls(controls_.get());
        level_ = GameLevel::create();
        level_->setPlayEvents(scene_.get());
        level_->connectControlsWithDPad(controls_->getDpad(), controls_->getBbutton(), controls_->getAbutton());
        scene_->addLevel(level_.get());
        eng::Director::instance().runWithScene(scene_.get());
    }

    GameLevel& level() { return *level_; }
    ControllerLayer& controls() { return *controls_; }
    Shuttle& ship() { return *dynamic_cast<Shuttle*>(level_->getChildByTag(GameRules::kShipTag)); }
    eng::Size field() const { return GameManager::sharedGameManager()->contentSize(); }

    // Runs until the first appearance has begun and the fly-in is over: the
    // ship is invincible and can be flown.
    void launchShip()
    {
        for (int i = 0; i < 400 && !(ship().isLaunched() && ship().getCharacterState() != kStateSpawning); ++i) {
            runSteps(1);
        }
        ASSERT_EQ(ship().getCharacterState(), kStateInvincible);
    }
    // As launchShip, then until the blink of invincibility is over.
    void launchShipIdle()
    {
        launchShip();
        for (int i = 0; i < 200 && ship().getCharacterState() != kStateIdle; ++i)
            runSteps(1);
        ASSERT_EQ(ship().getCharacterState(), kStateIdle);
    }

    void holdThrust(bool held) { controls_->getAbutton()->setHeld(held); }
    void holdFire(bool held) { controls_->getBbutton()->setHeld(held); }
    // -1 left, +1 right, 0 released.
    void holdTurn(int direction) { controls_->getDpad()->setHeldDirection(direction); }

    // Adds an object to the level the way the game does and returns it.
    template <class T> T& drop(eng::RefPtr<T> object, eng::Vec2 position, int tag, int z = 10)
    {
        object->setPosition(position);
        object->setPlayEvents(level_->getPlayEvents());
        object->changeState(kStateSpawning);
        level_->addChild(object.get(), z, tag);
        return *object;
    }

    std::vector<eng::Node*> childrenTagged(int tag) const
    {
        std::vector<eng::Node*> found;
        for (const auto& child : level_->getChildren()) {
            if (child->getTag() == tag) found.push_back(child.get());
        }
        return found;
    }

    // Number of times the effect of `key` (e.g. "SFX_PAUSE") was played.
    int plays(const std::string& key)
    {
        std::string file = key;
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        file += ".wav";
        const auto& events = audio().events();
        return int(std::count_if(events.begin(), events.end(), [&](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file;
        }));
    }

    static bool shows(const eng::Sprite& sprite, const char* frameName)
    {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName);
        return frame != nullptr && sprite.isFrameDisplayed(frame);
    }

  private:
    static void square(const std::string& name, int w, int h)
    {
        eng::RefPtr<eng::Texture> texture =
            eng::Texture::createFromPixels(w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 255));
        eng::SpriteFrameCache::instance().addSpriteFrame(
            eng::SpriteFrame::create(texture.get(), {{0, 0}, {float(w), float(h)}}, name).get(), name);
    }

    static void installSquares()
    {
        char name[32];
        for (int frame = 1000; frame <= 1100; frame += 10) {
            std::snprintf(name, sizeof name, "Ship-%i.png", frame);
            square(name, int(kShipSide), int(kShipSide));
            std::snprintf(name, sizeof name, "Ship-%i-b.png", frame);
            square(name, int(kShipSide), int(kShipSide));
        }
        square("Ship-1050.png", int(kShipSide), int(kShipSide));
        square("Ship-1000-r.png", int(kShipSide), int(kShipSide));
        for (const char* item : {"Astronaut-1000.png", "Power-Up-Shields-0.png", "Power-Up-Fuel-0.png",
                                 "Power-Up-Autofire-0.png", "Power-Up-1UP-0.png", "Test-Hazard.png"}) {
            square(item, int(kItemSide), int(kItemSide));
        }
        square("Shuttle-Weapon-1.png", 4, 8);
        square("Shuttle-Weapon-2.png", 4, 8);
        square("Points-1UP.png", 16, 8);
        square("Points-1000.png", 16, 8);
    }

    eng::RefPtr<GameScene> scene_;
    eng::RefPtr<ControllerLayer> controls_;
    eng::RefPtr<GameLevel> level_;
};
