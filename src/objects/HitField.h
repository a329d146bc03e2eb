// What the level offers the objects it steps for their hit tests: the
// detection grid every pixel test draws into, and the player's shots and
// the ship of the list it hands them this step, binned by box. The level
// implements it; an object reaches it through its parent node, so the
// object model and the enemies need not know the level loop.
#pragma once

#include "objects/GameCharacter.h"
#include "objects/ShotGrid.h"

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
    // The detection grid of the level `parent` is (its child tagged as
    // the grid when it is some other node), or null.
    static eng::RenderTarget* detectionGridOf(eng::Node* parent);

    // The hidden collision render target, or null before it is made.
    virtual eng::RenderTarget* getDetectionGrid() const = 0;
    // True when `objects` is the list the running step handed to the object
    // being stepped; for any other list the caller walks it itself.
    virtual bool handsOut(const GameObjectList& objects) const = 0;
    // Of that list's characters tagged as the player's shots or as the ship:
    // those after `after` (all when null) whose boxes meet `box`, in the
    // list's order, into `out`. The ship is always among them.
    virtual void shotsMeeting(const eng::Rect& box, const ShotGrid::Order* after, std::vector<ShotGrid::Item>& out) = 0;
    // Of that list's characters, those tagged as the ship, in its order.
    virtual const std::vector<GameCharacter*>& ships() const = 0;

  protected:
    ~HitField() = default;
};
