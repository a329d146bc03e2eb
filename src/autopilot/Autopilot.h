// A player for the whole game, off unless started. Once per step, before the
// game's own updates, it looks at the running scene as a player would and
// holds or lets go of keys through the keyboard controls, the same path a
// real keyboard takes: in a level the d-pad, fire and thrust the Pilot
// chooses; elsewhere the menu keys MenuPilot chooses. It changes no rule and
// reads nothing a player cannot see.
#pragma once

#include "autopilot/MenuPilot.h"
#include "autopilot/Pilot.h"
#include "autopilot/SceneObserver.h"
#include "core/Node.h"
#include "manager/SceneTypes.h"

#include <string>
#include <vector>

class GameLevel;

class Autopilot : public eng::Node {
  public:
    // Runs before every other per-frame update of the step.
    static constexpr int kUpdatePriority = -1000;

    static eng::RefPtr<Autopilot> create();
    // Starts flying from the next step on; stop() lets go of every key.
    void start();
    void stop();
    void update(float dt) override;
    // True while it is pressing or releasing keys: what hears the keyboard
    // can tell its keys from a player's.
    [[nodiscard]] bool isPressingKeys() const { return pressing_; }

  private:
    void fly(GameLevel& level);
    void answerMenus(SceneTypes scene);
    // Holds exactly these keys from now on.
    void holdKeys(const std::vector<std::string>& keys);

    SceneObserver observer_;
    Pilot pilot_;
    MenuPilot menus_;
    const eng::Node* lastLevel_ = nullptr; // only compared, never followed
    SceneTypes lastScene_ = kNoSceneUninitialized;
    std::vector<std::string> held_;
    bool pressing_ = false;
};
