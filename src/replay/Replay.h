// One recorded run: what it was played on, where each level of it started,
// and the player's input step by step. Plain data: ReplayCodec reads and
// writes it, ReplayRecorder fills it while a run is played, ReplayPlayer
// feeds it back into the engine and ReplayVerifier re-plays it headless.
#pragma once

#include "input/KeyboardControlsTable.h"
#include "manager/TouchLayout.h"

#include <cstdint>
#include <string>
#include <vector>

// One input event as the engine's input entry points received it.
struct ReplayInput {
    enum class Kind : std::uint8_t {
        KeyDown,        // key: SDL key name
        KeyUp,          // key
        GamepadDown,    // code: eng::GamepadButton
        GamepadUp,      // code
        StickX,         // x: left stick, -1..1
        PointerMoved,   // x, y: world pixels
        TouchBegan,     // code: finger id; x, y: world pixels
        TouchMoved,     // code, x, y
        TouchEnded,     // code, x, y
        TouchCancelled, // code, x, y
        ReleaseAll,     // focus lost: everything held lets go
        Foreground,     // the program came back to the foreground
    };
    static constexpr int kKinds = 12;

    // Steps run in this level before the event arrived.
    std::uint64_t step = 0;
    // True when the event arrived while a step ran (the autopilot), false
    // when it arrived between two steps (the platform's events).
    bool inStep = false;
    Kind kind = Kind::KeyDown;
    std::string key;
    std::int32_t code = 0;
    float x = 0, y = 0;

    bool operator==(const ReplayInput&) const = default;
};

// The controls a level was played with: the input above is raw keys,
// buttons and touches, and what they do follows from these.
struct ReplayControls {
    eng::KeyboardControlsTable keys = eng::KeyboardControlsTable::defaults();
    TouchLayout touch;

    [[nodiscard]] bool isDefault() const { return *this == ReplayControls{}; }
    bool operator==(const ReplayControls&) const = default;
};

// The game as a level started: enough to play that level again from here.
struct ReplayLevelStart {
    int area = 1;
    int level = 1;
    long long score = 0;
    int lives = 0;
    bool autofire = false;
    // What an earlier level (or game) left in the game's flags: the boss
    // gauge keeps its last value until the next boss fills it.
    int bossLife = 0;
    bool showBossLife = false;
    bool panicMode = false;
    bool intruderAlert = false;
    // The random generator's whole state at the level's start.
    std::uint64_t random[2] = {};
    // The window's drawable size in pixels: the play field and its scale
    // follow from it.
    int windowWidth = 0;
    int windowHeight = 0;
    // True when this level was reached by playing the one before it (the
    // next level after a tally, or a restart from the pause menu); false when
    // it started a game or resumed one from the store.
    bool followsOn = false;
    // True when the level started while a step ran (a timer, the autopilot's
    // key): that step counts as the level's first.
    bool startedInStep = false;
    ReplayControls controls;

    bool operator==(const ReplayLevelStart&) const;
};

// Once a second of a level the recorder notes a digest of the game state
// (see ReplayState.h); a re-play that differs there diverged.
struct ReplayCheck {
    std::uint64_t step = 0; // steps run in this level
    std::uint32_t digest = 0;

    bool operator==(const ReplayCheck&) const = default;
};

struct ReplaySegment {
    ReplayLevelStart start;
    std::vector<ReplayInput> inputs; // in the order they arrived
    std::vector<ReplayCheck> checks; // by step
    // Steps this level ran until the next level started or the run ended.
    std::uint64_t steps = 0;
    // The tally's rating when the level was won (1..3), else 0.
    int stars = 0;

    bool operator==(const ReplaySegment&) const = default;
};

// Where the run ended.
struct ReplayEnd {
    int area = 1;
    int level = 1;
    long long score = 0;
    int lives = 0;
    int levelsCleared = 0;
    int stars = 0;         // summed over the levels cleared
    bool finished = false; // the last level was cleared
    bool gameOver = false; // the last ship was lost
    bool left = false;     // the player ended the game from the pause menu
    // None of the three: the run stops where the record stops (the program
    // closed mid-level, or a level replay ending as the next level starts).
    [[nodiscard]] bool endedByEvent() const { return finished || gameOver || left; }

    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    // A whole game (from its first level on) or the run of one level.
    enum class Kind : std::uint8_t { Game, Level };

    Kind kind = Kind::Game;
    std::string gameVersion;
    // ReplayFingerprint::rules() of the build that recorded it.
    std::uint64_t rulesFingerprint = 0;
    // When the run ended, seconds since 1970 (UTC); shown in lists only.
    std::int64_t recordedAt = 0;
    std::vector<ReplaySegment> segments;
    ReplayEnd end;

    // Steps over all segments.
    [[nodiscard]] std::uint64_t totalSteps() const;
    bool operator==(const Replay&) const = default;
};
