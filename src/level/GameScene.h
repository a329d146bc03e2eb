// The in-game scene: the level in the middle (tag 7000), the controls, the
// heads-up display and the pause menu above it, and, when their moment comes,
// the level-start banner, the level-complete tally and the game-over screen.
// It loads levels by area and level number, loads the next level in place
// after a tally, flies the ship out when a level is won, and runs the
// game-over sequence.
#pragma once

#include "core/Scene.h"
#include "manager/PlayEvents.h"

class ControllerLayer;
class GameLevel;
class PauseLayer;

// The scene is the one implementation of PlayEvents: it hands itself to
// every layer it adds and to each level it loads, and to GameManager while
// it is on screen.
class GameScene : public eng::Scene, public PlayEvents {
  public:
    // Node tags and z-orders of the scene's layers.
    static constexpr int kControllerZ = 140;
    static constexpr int kLevelZ = 101;
    static constexpr int kBannerZ = 150;
    static constexpr int kGameOverZ = 160;
    static constexpr int kHUDZ = 200;
    static constexpr int kPauseZ = 250;
    // The tally layer lives inside the level.
    static constexpr int kTallyZ = 54973;

    // The whole in-game scene with its persistent layers and the current
    // level of GameManager loaded.
    static eng::RefPtr<GameScene> scene();
    // A bare scene without layers or level.
    static eng::RefPtr<GameScene> create();
    GameScene() { setClassMark(kClassMark); }
    // The node as a GameScene, or null, without a dynamic_cast.
    static GameScene* from(eng::Node* node)
    {
        return node != nullptr && node->classMark() == kClassMark ? static_cast<GameScene*>(node) : nullptr;
    }
    bool init() override;
    ~GameScene() override;
    void onEnter() override;
    void onExit() override;

    // Refills fuel and shields, empties the rescued-astronaut count, shows the
    // level-start banner and replaces the level under tag 7000 with one built
    // from the catalogue's definition of (area, level). A pair the catalogue
    // does not hold (outside 1..8 x 1..4, or left out of damaged level data)
    // leaves no level, and the scene returns to the level select.
    static void loadLevelForAreaAB(int area, int level, GameScene* scene);
    static void restartCurrentLevel(GameScene* scene);
    // Advances GameManager's area and level to the catalogue's next level
    // (2-4 -> 3-1) and loads it.
    void loadNextLevel();
    // The level is won: the tally is added into the level and the ship flies
    // out to the right at 80 points per second.
    void levelCompleted();
    void hideShuttle(float dt = 0);
    // 2.0 s later the level, the controls and the pause menu go and the
    // game-over layer comes, unless the pause menu restarts the level first.
    void gameOver() override;
    void runGameOver();

    // Add the layer as the scene's level (tag 7000), controls or pause menu,
    // at its tag and z-order. The scene keeps a borrowed pointer to each.
    void addLevel(GameLevel* level);
    void addControls(ControllerLayer* controls);
    void addPauseMenu(PauseLayer* menu);
    // The layer last added so, or null once it has died or left the scene.
    [[nodiscard]] GameLevel* getLevel() const;
    [[nodiscard]] ControllerLayer* getControls() const;
    [[nodiscard]] PauseLayer* getPauseMenu() const;

    void levelWon() override;
    void pauseRequested() override;
    void restartLevel() override;
    void nextLevel() override;
    void showPoints(int points, eng::Vec2 position) override;
    void shipSpawned() override;
    void shipRelaunched() override;
    void intrusionEnded() override;

  private:
    // Scheduled rather than called: the scene may still be under construction
    // inside the manager's own scene switch.
    void leaveMissingLevel(float dt = 0);

    // Borrowed from the children they point at; see the getters.
    eng::WeakRef<GameLevel> level_;
    eng::WeakRef<ControllerLayer> controls_;
    eng::WeakRef<PauseLayer> pauseMenu_;

    // GameCharacter's mark is 1, GameLevel's 2.
    static constexpr std::uint8_t kClassMark = 3;
};
