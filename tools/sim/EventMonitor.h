// Watches a running game from outside and prints one JSON line per event:
// sounds and music as the recording audio backend reports them; scene
// changes, objects spawned and removed, score, lives, the ship's state,
// level completion and game over by looking at GameManager and the level's
// children after every step. The game code knows nothing of it.
#pragma once

#include "audio/RecordingAudioEngine.h"
#include "core/Node.h"
#include "manager/SceneTypes.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GameLevel;
class JsonLine;
class StepStats;

class EventMonitor {
  public:
    explicit EventMonitor(std::ostream& out);

    // The step being run (0 before the first step); events carry it.
    void setFrame(std::uint64_t frame) { frame_ = frame; }
    [[nodiscard]] std::uint64_t frame() const { return frame_; }

    void onAudio(const eng::AudioEvent& event, float musicVolume);
    // Compares the game with what it looked like after the previous poll.
    void poll();
    // The last line: frames, counters, scene, area, level, completion.
    // The summary line, with the run's step figures.
    void printSummary(const StepStats& steps);
    // GameCharacters in the level in play (0 outside a level).
    [[nodiscard]] std::size_t objectsInPlay() const;

    [[nodiscard]] bool levelCompleted() const { return completed_; }

    static std::string className(const eng::Node& node);
    static const char* stateName(int state);
    static const char* sceneName(SceneTypes scene);

  private:
    struct Tracked {
        eng::RefPtr<eng::Node> node; // kept until its removal is reported
        std::string className;
        int tag = 0;
    };

    void emit(const char* event, JsonLine& fields);
    void pollLevel(GameLevel* level);
    void pollChildren(GameLevel* level);
    const std::string& knownClassName(const eng::Node& node);
    // {"t":...,"frame":... of the step, written once per step.
    const std::string& framePrefix();

    std::ostream& out_;
    std::uint64_t frame_ = 0;
    bool first_ = true;
    SceneTypes scene_ = kNoSceneUninitialized;
    long long score_ = 0;
    int lives_ = 0;
    int shipState_ = -1;
    eng::RefPtr<eng::Node> level_;
    bool levelSeen_ = false;
    bool completed_ = false;
    bool completeReported_ = false;
    bool gameOverReported_ = false;
    std::vector<Tracked> tracked_;
    // The level's children as last polled: nothing to compare while the
    // same level's list has not changed.
    const eng::Node* polledLevel_ = nullptr;
    std::uint64_t polledVersion_ = 0;
    std::size_t polledCharacters_ = 0;
    eng::Node* ship_ = nullptr;
    std::uint64_t polledArrival_ = 0; // the newest arrival among the children last polled
    std::unordered_map<std::type_index, std::string> classNames_;
    std::unordered_set<const eng::Node*> trackedNodes_; // the nodes of tracked_
    std::uint64_t prefixFrame_ = 0;
    std::string framePrefix_;
    std::string line_; // the line emit() writes, kept for its room
};
