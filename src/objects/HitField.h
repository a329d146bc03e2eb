// What the level offers the objects it steps for their hit tests: the
// detection grid every pixel test draws into, and the player's shots and
// the ship picked out of the list it hands them this step. The level
// implements it; an object reaches it through its parent node, so the
// object model and the enemies need not know the level loop.
#pragma once

#include "objects/GameCharacter.h"

#include <vector>

namespace eng {
class Node;
class RenderTarget;
} // namespace eng

class HitField {
  public:
    // The node as a hit field (a running level), or null. Defined with the
    // level, which marks its nodes so that no dynamic_cast is needed.
    static HitField* of(eng::Node* node);

    // The hidden collision render target, or null before it is made.
    virtual eng::RenderTarget* getDetectionGrid() const = 0;
    // When `objects` is the list the running step handed to the object being
    // stepped: its characters tagged as the player's shots or as the ship, in
    // the list's order. Null for any other list (the caller walks it itself).
    virtual const std::vector<GameCharacter*>* playerShotsAndShipIn(const GameObjectList& objects) = 0;

  protected:
    ~HitField() = default;
};
