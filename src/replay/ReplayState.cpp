/*
 * Takes snapshots of the state a level starts from, writes parts of them back, compares them and
 * hashes the running game into 32 bits. It keeps no state of its own: the functions read and write
 * the shared GameManager, random generator, keyboard table and director. Digests can be compared
 * only when both were made from the same values added in the same order, so a change to
 * digestNow() makes digests in existing replays mismatch.
 */
#include "replay/ReplayState.h"

#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "level/GameLevel.h"
#include "manager/GameManager.h"

#include <cstring>

namespace replaystate {

namespace {

// FNV-1a, a word at a time.
class Digest {
  public:
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order. Zero bytes still multiply the hash, so a small value also goes through eight rounds.
    void add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= std::uint32_t(value >> (8 * i)) & 0xffu;
            hash_ *= 16777619u;
        }
    }
    [[nodiscard]] std::uint32_t value() const { return hash_; }

  private:
    // The standard FNV offset basis. From a start of zero, leading zero bytes would leave the hash
    // at zero.
    std::uint32_t hash_ = 2166136261u;
};

// (The browser's standard library has no std::bit_cast.)
std::uint32_t floatBits(float v)
{
    // The exact bits are hashed, with no tolerance: a difference in the last bit shows, and 0.0
    // and -0.0 count as different.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

} // namespace

ReplayLevelStart levelStartNow(bool followsOn)
{
    const GameManager* manager = GameManager::sharedGameManager();
    ReplayLevelStart start;
    start.area = manager->getCurrentAreaA();
    start.level = manager->getCurrentAreaB();
    start.score = manager->getCurrentScore();
    start.lives = manager->getCurrentLives();
    start.autofire = manager->getAutofire();
    start.bossLife = manager->getBossLife();
    start.showBossLife = manager->getShowBossLife();
    start.panicMode = manager->getPanicMode();
    start.intruderAlert = manager->getIntruderAlert();
    const eng::Random::State random = eng::Random::instance().state();
    start.random[0] = random[0];
    start.random[1] = random[1];
    const eng::Size window = eng::Director::instance().getWinSizeInPixels();
    start.windowWidth = int(window.width);
    start.windowHeight = int(window.height);
    start.followsOn = followsOn;
    start.startedInStep = eng::Director::instance().isStepping();
    start.controls.keys = eng::KeyboardControls::instance().table();
    start.controls.touch = manager->touchLayout();
    return start;
}

void applyCounters(const ReplayLevelStart& start)
{
    // The window size and the controls in the start are not applied here.
    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(start.area);
    manager->setCurrentAreaB(start.level);
    manager->setCurrentScore(start.score);
    manager->setCurrentLives(start.lives);
    manager->setAutofire(start.autofire);
    manager->setBossLife(start.bossLife);
    manager->setShowBossLife(start.showBossLife);
    manager->setPanicMode(start.panicMode);
    manager->setIntruderAlert(start.intruderAlert);
}

void applyRandom(const ReplayLevelStart& start)
{
    eng::Random::instance().setState({start.random[0], start.random[1]});
}

std::uint32_t digestNow()
{
    const GameState& state = GameManager::sharedGameManager()->getState();
    const eng::Random::State random = eng::Random::instance().state();
    Digest digest;
    digest.add(random[0]);
    digest.add(random[1]);
    digest.add(std::uint64_t(state.currentScore));
    for (const int value : {state.shuttleFuel, state.shuttleShields, state.currentAreaA, state.currentAreaB,
                            state.currentLives, state.currentAstronauts, state.bossLife})
        digest.add(std::uint64_t(std::int64_t(value)));
    // One bit for each flag, so combinations stay distinct: autofire with intruder alert gives 5,
    // panic mode alone gives 2.
    digest.add((state.autofire ? 1u : 0u) | (state.panicMode ? 2u : 0u) | (state.intruderAlert ? 4u : 0u));
    // Where the ship is and where it points: steering that scores nothing
    // still shows here.
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    GameLevel* level = scene != nullptr ? GameLevel::from(scene->getChildByTag(GameRules::kLevelTag)) : nullptr;
    // Without a scene, level or ship these three values are left out and the digest covers just
    // the counters, flags and random state. A ship present on one side and absent on the other
    // therefore normally changes the digest.
    if (const eng::Node* ship = level != nullptr ? level->getChildByTag(GameRules::kShipTag) : nullptr) {
        const eng::Vec2 at = ship->getPosition();
        digest.add(floatBits(at.x));
        digest.add(floatBits(at.y));
        digest.add(floatBits(ship->getRotation()));
    }
    return digest.value();
}

bool samePlay(const ReplayLevelStart& now, const ReplayLevelStart& recorded)
{
    // An exact match is needed, both random words included, since a different random state would
    // lead play elsewhere. The controls and startedInStep are not compared either.
    return now.area == recorded.area && now.level == recorded.level && now.score == recorded.score &&
           now.lives == recorded.lives && now.autofire == recorded.autofire && now.bossLife == recorded.bossLife &&
           now.showBossLife == recorded.showBossLife && now.panicMode == recorded.panicMode &&
           now.intruderAlert == recorded.intruderAlert && now.random[0] == recorded.random[0] &&
           now.random[1] == recorded.random[1];
}

bool samePlace(const ReplayLevelStart& a, const ReplayLevelStart& b)
{
    // Looser than samePlay(): the random state, autofire, boss life and the other flags may
    // differ.
    return a.area == b.area && a.level == b.level && a.score == b.score && a.lives == b.lives;
}

} // namespace replaystate
