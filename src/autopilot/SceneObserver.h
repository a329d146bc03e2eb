// Turns the level on screen into a PilotView, as a player's eyes would: each
// visible object's kind (from what it is), the centre and size of its
// picture, its motion since the previous frame and, for a boss that opens
// up, whether its picture shows it shut; the ship; the HUD's fuel, shields
// and boss gauge. Motion needs two frames, so one observer
// follows one level from frame to frame.
#pragma once

#include "autopilot/PilotView.h"
#include "core/Node.h"

#include <optional>
#include <unordered_map>

class GameLevel;
class GameCharacter;

class SceneObserver {
  public:
    PilotView look(const GameLevel& level);
    // Forgets the motion seen so far (a new level).
    void forget() { lastPositions_.clear(); }

    // What an object is to the pilot; none for the ship, its own shots and
    // anything that neither hurts nor helps.
    static std::optional<SeenKind> kindOf(const GameCharacter& object);
    // A boss whose picture shows when shots hurt it.
    static bool opensUp(const GameCharacter& object);
    // Such a boss showing any face but its open one (the last frame of its
    // opening, or its hit flash).
    static bool showsShutFace(const GameCharacter& object);

  private:
    eng::Vec2 motionOf(const eng::Node* node, eng::Vec2 position,
                       std::unordered_map<const eng::Node*, eng::Vec2>& seen) const;

    std::unordered_map<const eng::Node*, eng::Vec2> lastPositions_;
};
