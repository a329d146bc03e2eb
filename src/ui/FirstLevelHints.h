// Hints over the very first level, once in a player's life: one line at a
// time under the HUD, how to turn, thrust and fire (naming the keys or
// buttons of the input in use, or showing the on-screen control for touch),
// then what to do (rescue the astronauts, pick up fuel).
//
// The hints only show: they take no touch and no key, draw no random
// number, play no sound and never pause, so the level runs exactly as it
// does without them. They pause with the game clock. Whether they have been
// shown is kept under the platform's own key kShownKey.
#pragma once

#include "core/Layer.h"
#include "manager/InputKind.h"

class FirstLevelHints : public eng::Layer {
  public:
    static constexpr const char* kShownKey = "FirstLevelHintsShown";
    static constexpr int kZ = 170; // over the level and the banner, under the HUD
    static constexpr int kTag = 8700;
    static constexpr float kFirstSeconds = 3.5f; // the ship has arrived
    static constexpr float kHintSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr int kHints = 5;

    // The hints for this level start, or null: only for 1-1, never shown
    // before, and not while a show or replay is being watched. Marks them shown.
    static eng::RefPtr<FirstLevelHints> createFor(int area, int level);
    static eng::RefPtr<FirstLevelHints> create(InputKind input);
    bool init(InputKind input);

    // The node of hint n (0..kHints-1), or null when its pictures are missing.
    [[nodiscard]] eng::Node* hint(int n) const;
};
