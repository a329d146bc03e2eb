/*
 * Turns what the game does into JSON lines on out_. onAudio() and poll() each fill a JsonLine with
 * an event's own fields and hand it to emit(), which puts the time, frame and event name in front.
 * poll() compares the scene, score, lives and level with the copies kept from the previous poll,
 * then goes through pollLevel() to pollChildren() for the ship and the tracked objects. setFrame()
 * has to come before the calls of a step, since the lines carry the frame set last. printSummary()
 * writes its line directly, without emit().
 */
#include "EventMonitor.h"

#include "JsonLine.h"
#include "StepStats.h"

#include "core/Director.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// stateName() indexes this table with the numeric state, so the order must stay that of the state
// values.
constexpr const char* kStateNames[] = {
    "kStateIdle",         "kStateSpawning",     "kStateInvincible",   "kStateIntruded",
    "kStateTransporting", "kStateDead",         "kStateTakingDamage", "kStateTravelling",
    "kStateAttacking",    "kStateLevelCleared", "kStateOutOfFuel",    "kStatePickedUp",
};

// The effect key the game played: the file name without ".wav", in capitals.
std::string effectKey(const std::string& file)
{
    std::string key = file;
    // "laser.wav" gives "LASER". A name of four characters or fewer is never shortened, so ".wav"
    // alone keeps its text.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".wav") == 0) key.resize(key.size() - 4);
    // std::toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

// Gives JSON text such as [12.5,40], which has to go through addRaw(); add() would quote it as a
// string.
std::string positionOf(const eng::Node& node)
{
    const eng::Vec2 p = node.getPosition();
    std::string json(1, '[');
    json += JsonLine::number(p.x);
    json += ',';
    json += JsonLine::number(p.y);
    json += ']';
    return json;
}

GameScene* runningGameScene() { return GameScene::from(eng::Director::instance().getRunningScene()); }

} // namespace

EventMonitor::EventMonitor(std::ostream& out) : out_(out) {}

const std::string& EventMonitor::framePrefix()
{
    // prefixFrame_ and frame_ both start at 0, so the empty test is what gets the prefix built at
    // frame 0. Frame 90 gives {"t":1.5,"frame":90.
    if (framePrefix_.empty() || prefixFrame_ != frame_) {
        prefixFrame_ = frame_;
        JsonLine line;
        line.add("t", double(frame_) / 60.0).add("frame", frame_);
        framePrefix_ = line.str();
        framePrefix_.pop_back(); // the closing brace
    }
    return framePrefix_;
}

std::string EventMonitor::className(const eng::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the deleter is std::free. If demangling fails,
    // the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Demangling costs more than the rest of a spawn line: once per class.
const std::string& EventMonitor::knownClassName(const eng::Node& node)
{
    const std::type_index type(typeid(node));
    auto found = classNames_.find(type);
    // References to the values of an unordered_map survive later insertions, so the returned
    // reference stays good when other classes are added.
    if (found == classNames_.end()) found = classNames_.emplace(type, className(node)).first;
    return found->second;
}

const char* EventMonitor::stateName(int state)
{
    // Both ends are checked: -1 and 12 give "unknown", while 0 to 11 index the table.
    if (state < 0 || state >= int(std::size(kStateNames))) return "unknown";
    return kStateNames[state];
}

const char* EventMonitor::sceneName(SceneTypes scene)
{
    const char* name = GameManager::formatSceneTypeToString(scene);
    return name != nullptr ? name : "unknown";
}

void EventMonitor::emit(const char* event, JsonLine& fields)
{
    // The common fields, then the event's own: {"t":..,"frame":..,"event":..,...}
    std::string& text = line_;
    text = framePrefix();
    text += ",\"event\":";
    JsonLine::appendQuoted(text, event);
    const std::string& rest = fields.open();
    // open() is just "{" when the event has no fields. Then no comma may follow the event name;
    // otherwise the rest is appended from index 1, past its own brace.
    if (rest.size() > 1) {
        text += ',';
        text.append(rest, 1);
    }
    text += "}\n";
    out_.write(text.data(), std::streamsize(text.size()));
}

void EventMonitor::onAudio(const eng::AudioEvent& event, float musicVolume)
{
    JsonLine fields;
    // Audio events of other kinds write nothing.
    if (event.kind == eng::AudioEvent::Kind::PlayEffect) {
        fields.add("key", effectKey(event.file)).add("file", event.file);
        emit("sound", fields);
    } else if (event.kind == eng::AudioEvent::Kind::PlayMusic) {
        fields.add("file", event.file).add("loop", event.loop).add("volume", musicVolume);
        emit("music", fields);
    }
}

void EventMonitor::poll()
{
    GameManager* manager = GameManager::sharedGameManager();
    // On the first poll first_ forces the scene, score and lives lines, even if the values equal
    // the members' initial ones, so a log starts with all three.
    if (first_ || manager->getCurrentScene() != scene_) {
        scene_ = manager->getCurrentScene();
        JsonLine fields;
        fields.add("scene", int(scene_)).add("name", sceneName(scene_));
        emit("scene", fields);
    }
    if (first_ || manager->getCurrentScore() != score_) {
        score_ = manager->getCurrentScore();
        JsonLine fields;
        fields.add("score", score_);
        emit("score", fields);
    }
    if (first_ || manager->getCurrentLives() != lives_) {
        lives_ = manager->getCurrentLives();
        JsonLine fields;
        fields.add("lives", lives_);
        emit("lives", fields);
    }
    // Cleared only after the three comparisons above, because each of them reads it.
    first_ = false;

    GameScene* game = runningGameScene();
    GameLevel* level = game ? game->getLevel() : nullptr;
    // level_ holds a reference, so the old level's address cannot be reused while it is compared
    // here.
    if (level != level_.get()) {
        if (level != nullptr) {
            completeReported_ = false;
            // No state is numbered -1 in the table, so the new level's ship gets a state line even
            // if it starts in the state the last one ended in. completed_ is not reset: it tells
            // whether any level was completed in the run.
            shipState_ = -1;
        } else if (game != nullptr && levelSeen_ && !gameOverReported_) {
            // The game scene takes its level away only for the game-over screen.
            gameOverReported_ = true;
            JsonLine fields;
            fields.add("score", manager->getCurrentScore());
            emit("game-over", fields);
        }
        level_ = eng::RefPtr(level);
        // Without this flag a game scene that has not yet been given its first level would be
        // reported as game over.
        levelSeen_ = levelSeen_ || level != nullptr;
        // Another level may stand where a freed one stood.
        polledLevel_ = nullptr;
        // An arrival mark of 0 makes pollChildren() look at the new level's children afresh
        // instead of skipping them as already seen.
        polledVersion_ = 0;
        polledArrival_ = 0;
        ship_ = nullptr;
    }
    // Once the game scene is left, the next one starts over and can report a game over of its own.
    if (game == nullptr) {
        levelSeen_ = false;
        gameOverReported_ = false;
    }
    // Called for a null level too, so that the objects of a level that went away are reported as
    // removed.
    pollLevel(level);
}

// Removals in the order the objects were tracked, then spawns in the
// level's order. A tracked object is still there while the level is its
// parent. Arrivals only grow, so a child that arrived no later than the
// newest one the last poll saw was in the list then, and is tracked; only
// the later ones are looked up (a reordered child arrives again).
void EventMonitor::pollChildren(GameLevel* level)
{
    static const std::vector<eng::RefPtr<eng::Node>> kNone;
    const auto& children = level ? level->getChildren() : kNone;
    // Compacts tracked_ in place: entries still in the level move down to index kept, in their
    // order, and the tail is cut off by resize().
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (level != nullptr && tracked_[i].node->getParent() == level) {
            if (kept != i) tracked_[kept] = std::move(tracked_[i]);
            ++kept;
            continue;
        }
        // Must go together with the entry. Once its reference is dropped, a new object may get the
        // same address, and a stale pointer in the set would suppress that object's spawn line.
        trackedNodes_.erase(tracked_[i].node.get());
        JsonLine fields;
        // The class and tag are those stored at the spawn, so both lines of an object agree even
        // if its tag changed since.
        fields.add("class", tracked_[i].className).add("tag", tracked_[i].tag);
        emit("removed", fields);
    }
    tracked_.resize(kept);
    polledCharacters_ = 0;
    std::uint64_t newest = polledArrival_;
    ship_ = nullptr;
    for (const eng::RefPtr<eng::Node>& child : children) {
        if (ship_ == nullptr && child->getTag() == GameRules::kShipTag) ship_ = child.get();
        if (GameCharacter::from(child.get()) == nullptr) continue;
        // Counted before the arrival test, so that the total also covers characters tracked
        // earlier.
        ++polledCharacters_;
        // With a mark of 40, a child that arrived at 38 is skipped and one at 43 is looked up.
        if (child->getArrival() <= polledArrival_) continue;
        newest = std::max(newest, child->getArrival());
        // A reordered child has a newer arrival but is already in the set, so it gets no second
        // spawn line.
        if (!trackedNodes_.insert(child.get()).second) continue;
        Tracked entry{child, knownClassName(*child), child->getTag()};
        JsonLine fields;
        fields.add("class", entry.className).add("tag", entry.tag).addRaw("position", positionOf(*child));
        emit("spawn", fields);
        tracked_.push_back(std::move(entry));
    }
    // Stored only after the loop: raising the mark earlier would skip a new child that stands
    // behind a newer one in the list.
    polledArrival_ = newest;
}

void EventMonitor::pollLevel(GameLevel* level)
{
    const std::uint64_t version = level ? level->childrenVersion() : 0;
    // The full comparison is skipped only for the same level with the same list version.
    if (level != polledLevel_ || version != polledVersion_ || level == nullptr) {
        pollChildren(level);
        polledLevel_ = level;
        polledVersion_ = version;
    }
    // A list that has not changed keeps its ship, unless a child's tag
    // changed in place.
    if (ship_ != nullptr && ship_->getTag() != GameRules::kShipTag) ship_ = nullptr;
    if (level != nullptr && ship_ == nullptr) ship_ = level->getChildByTag(GameRules::kShipTag);
    auto* ship = GameCharacter::from(ship_);
    // shipState_ is kept while there is no ship, so one that comes back in the same state writes
    // no line.
    if (ship == nullptr) return;
    const int state = int(ship->getCharacterState());
    if (state != shipState_) {
        shipState_ = state;
        JsonLine fields;
        fields.add("state", stateName(state));
        emit("state", fields);
    }
    // The state lasts for many polls; completeReported_ limits the event to one per level.
    if (state == kStateLevelCleared && !completeReported_) {
        completeReported_ = true;
        completed_ = true;
        GameManager* manager = GameManager::sharedGameManager();
        JsonLine fields;
        fields.add("area", manager->getCurrentAreaA()).add("level", manager->getCurrentAreaB());
        emit("level-complete", fields);
    }
}

std::size_t EventMonitor::objectsInPlay() const
{
    if (!level_) return 0;
    // Counted again only when the list changed since the last poll.
    if (level_.get() == polledLevel_ && level_->childrenVersion() == polledVersion_) return polledCharacters_;
    const auto& children = level_->getChildren();
    return std::size_t(std::count_if(children.begin(), children.end(), [](const eng::RefPtr<eng::Node>& child) {
        return GameCharacter::from(child.get()) != nullptr;
    }));
}

void EventMonitor::printSummary(const StepStats& steps)
{
    GameManager* manager = GameManager::sharedGameManager();
    JsonLine line;
    line.add("event", "summary")
        .add("frames", frame_)
        .add("score", manager->getCurrentScore())
        .add("lives", manager->getCurrentLives())
        .add("fuel", manager->getShuttleFuel())
        .add("shields", manager->getShuttleShields())
        .add("astronauts", manager->getCurrentAstronauts())
        .add("scene", sceneName(manager->getCurrentScene()))
        .add("area", manager->getCurrentAreaA())
        .add("level", manager->getCurrentAreaB())
        .add("completed", completed_);
    steps.addTo(line);
    out_ << line.str() << '\n';
}
