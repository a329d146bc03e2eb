// What happens in play that someone above the reporter has to act on. The
// game scene implements it and hands it down: to the level, which passes it
// to every object it releases (and they to what they release), to the pause
// menu, the tally and the controls, and to GameManager while the scene runs.
// Reporters call these instead of finding the scene, the level or a sibling
// layer by tag and casting it, so none of them depends on the scene.
#pragma once

#include "core/Geometry.h"

class PlayEvents {
  public:
    // The level is complete and the ship is frozen: tally, then fly out.
    virtual void levelWon() = 0;
    // The last life is gone: the game-over screen follows 2.0 s later.
    virtual void gameOver() = 0;
    // The player asked to pause (pause button, key, or the game going to
    // the background): the pause menu opens.
    virtual void pauseRequested() = 0;
    // The pause menu's confirmed restart: the current level starts again.
    virtual void restartLevel() = 0;
    // The tally has ended on any level but the last: the next level loads.
    virtual void nextLevel() = 0;
    // A floating score picture at `position` in the level (1UP for 8000).
    virtual void showPoints(int points, eng::Vec2 position) = 0;
    // The ship enters the field (a new life, or the level's start): the
    // controls blink their "ready" sign.
    virtual void shipSpawned() = 0;
    // The ship's new life begins: it flies in from the left edge.
    virtual void shipRelaunched() = 0;
    // The intruder is gone: the level checks at once whether it is complete.
    virtual void intrusionEnded() = 0;

  protected:
    ~PlayEvents() = default;
};
