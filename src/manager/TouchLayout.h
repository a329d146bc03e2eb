// How the on-screen controls of play are laid out: their size step (see
// PlayerOptions) and whether the joystick and the buttons swap sides. Play
// depends on it (a finger lands on a control or misses it), so a replay
// carries the layout it was played with.
#pragma once

struct TouchLayout {
    static constexpr int kSizeSteps = 3; // 0 small, 1 the classic size, 2 large
    static constexpr int kDefaultSizeStep = 1;

    int sizeStep = kDefaultSizeStep;
    bool leftHanded = false;

    bool operator==(const TouchLayout&) const = default;
};
