/*
 * Prints the level catalogue or runs the game at a fixed step, as the command line asks. For a
 * run, the input script is read first; then the store folder, platform, random seed and event
 * monitor are set up before the first scene starts. The loop takes due screenshots, applies due
 * input, advances one step and polls the monitor. Script actions, screenshots and the run length
 * all turn seconds into step numbers through frameAt, so they share one clock. Complaints go to
 * standard error, apart from the results on standard output.
 */
#include "Simulator.h"

#include "EventMonitor.h"
#include "InputScript.h"
#include "JsonLine.h"
#include "SimOptions.h"

#include "app/GameApplication.h"
#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "levels/LevelCatalogue.h"
#include "manager/GameManager.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace {

constexpr double kStepsPerSecond = 60.0;

// Rounds to the nearest step: 2.5 seconds is step 150, and 0.01 seconds (0.6 of a step) is step 1.
std::uint64_t frameAt(double seconds) { return std::uint64_t(std::llround(seconds * kStepsPerSecond)); }

std::string entriesJson(const LevelDefinition& definition)
{
    // Each entry becomes an array of four numbers in the order type, position, offset, delay. The
    // result is already JSON, so printLevels adds it with addRaw; add would quote it as a string.
    std::string json = "[";
    for (const LevelEntry& e : LevelCatalogue::entries(definition)) {
        if (json.size() > 1) json += ',';
        json += "[" + std::to_string(e.type) + "," + std::to_string(e.position) + "," + std::to_string(e.offset) + "," +
                std::to_string(e.delay) + "]";
    }
    return json + "]";
}

int printLevels()
{
    std::cout << "[\n";
    const auto levels = LevelCatalogue::definitions();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDefinition& d = levels[i];
        JsonLine line;
        line.add("area", d.area)
            .add("level", d.level)
            .add("class", d.className)
            .add("background", d.background)
            .addRaw("entries", entriesJson(d));
        std::cout << line.str() << (i + 1 < levels.size() ? ",\n" : "\n");
    }
    std::cout << "]\n";
    return 0;
}

// A store folder that is removed again when the run ends, unless the user
// named one.
class StoreFolder {
  public:
    explicit StoreFolder(const std::string& requested)
    {
        if (!requested.empty()) {
            path_ = requested;
            return;
        }
        // mkdtemp writes the unique name over the X characters in place, so it needs a modifiable
        // string. If it fails, path_ stays empty, which runGame checks for.
        std::string pattern = (std::filesystem::temp_directory_path() / "astrorescue-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            owned_ = true;
        }
    }
    ~StoreFolder()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor. A folder
        // the user named is never owned_, so it is left alone.
        std::error_code ignored;
        if (owned_) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool owned_ = false;
};

// Feeds the input script into the engine's real input paths.
class InputPlayer {
  public:
    explicit InputPlayer(std::vector<InputAction> actions) : actions_(std::move(actions)) {}

    // Applies everything due once `frame` steps have run.
    void apply(std::uint64_t frame)
    {
        // Lifts come before new actions. A tap begun at frame 30 is queued for 31, so the finger
        // stays down for exactly one step.
        for (auto it = lifts_.begin(); it != lifts_.end();) {
            if (it->frame > frame) {
                ++it;
                continue;
            }
            eng::Director::instance().getTouchDispatcher().touchEnded(it->id, it->location);
            it = lifts_.erase(it);
        }
        // Stops at the first action not yet due, so actions run in list order and a later entry
        // waits for those before it.
        while (next_ < actions_.size() && frameAt(actions_[next_].seconds) <= frame) {
            const InputAction& action = actions_[next_++];
            switch (action.kind) {
            case InputAction::Kind::KeyDown:
                eng::KeyboardControls::instance().keyDown(action.key);
                break;
            case InputAction::Kind::KeyUp:
                eng::KeyboardControls::instance().keyUp(action.key);
                break;
            case InputAction::Kind::Tap: {
                const float scale = float(GameManager::sharedGameManager()->scaleFactor());
                const eng::Vec2 world{action.x * scale, action.y * scale};
                // A fresh id for each tap keeps taps that begin in the same frame apart, and lets
                // each lift end its own touch.
                const int id = nextTouch_++;
                eng::Director::instance().getTouchDispatcher().touchBegan(id, world);
                lifts_.push_back({frame + 1, id, world});
                break;
            }
            }
        }
    }

  private:
    struct Lift {
        std::uint64_t frame;
        int id;
        eng::Vec2 location;
    };
    std::vector<InputAction> actions_;
    std::size_t next_ = 0;
    std::vector<Lift> lifts_;
    int nextTouch_ = 1;
};

void startGame(const SimOptions& options)
{
    // Without an area the game launches the normal way. Otherwise level is set too, as
    // parseSimOptions insists on both or neither.
    if (!options.area) {
        GameApplication app;
        app.applicationDidFinishLaunching();
        return;
    }
    // What the program does before its first scene, then the loading
    // scene's sheet load, then straight into play.
    GameApplication::loadDefaults();
    eng::Director::instance().setAnimationInterval(1.0 / kStepsPerSecond);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(*options.area);
    manager->setCurrentAreaB(*options.level);
    manager->runSceneWithID(kGameScene);
}

int runGame(const SimOptions& options)
{
    InputScript script;
    if (!options.inputFile.empty()) {
        std::error_code ec;
        std::ifstream file;
        // Opening a directory as a stream can succeed on some systems, so only a regular file is
        // opened. A missing file leaves the stream closed and ends in the same message.
        if (std::filesystem::is_regular_file(options.inputFile, ec)) file.open(options.inputFile, std::ios::binary);
        if (!file.is_open()) {
            std::cerr << "astrorescue-sim: cannot read input file " << options.inputFile << "\n";
            return 2;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        script = parseInputScript(text);
        for (const std::string& warning : script.warnings) {
            std::cerr << "astrorescue-sim: " << options.inputFile << ": " << warning << "\n";
        }
    }
    // Declared before the platform, so it is destroyed after it and the folder outlasts its user.
    StoreFolder store(options.storeFolder);
    if (store.path().empty()) {
        std::cerr << "astrorescue-sim: cannot create a temporary store folder\n";
        return 2;
    }

    eng::Director::instance().reset();
    eng::HeadlessPlatform platform(options.windowWidth, options.windowHeight, store.path());
    GameManager::sharedGameManager()->restoreStartValues();
    // Seeded before startGame, so random numbers drawn while the first scene is set up also follow
    // from the seed.
    eng::Random::instance().seed(options.seed);

    EventMonitor monitor(std::cout);
    eng::RecordingAudioEngine& audio = platform.audio();
    // Installed before startGame so that sounds from the first scene are reported too. The lambda
    // holds references to locals, so it is removed again before they go away.
    audio.setObserver(
        [&monitor, &audio](const eng::AudioEvent& event) { monitor.onAudio(event, audio.getBackgroundMusicVolume()); });

    startGame(options);
    monitor.poll();

    InputPlayer input(std::move(script.actions));
    const std::uint64_t total = frameAt(options.seconds);
    // A run of 10 seconds makes 600 steps but enters the loop 601 times. The break sits after the
    // screenshots, so one asked for at second 10 is still taken, and a run of 0 seconds can still
    // save its opening picture.
    for (std::uint64_t frame = 0;; ++frame) {
        for (const ScreenshotRequest& shot : options.screenshots) {
            if (frameAt(shot.seconds) != frame) continue;
            eng::Director::instance().drawScene();
            if (!platform.renderer().savePNG(shot.file)) {
                std::cerr << "astrorescue-sim: cannot write screenshot " << shot.file << "\n";
            }
        }
        input.apply(frame);
        if (frame == total) break;
        // Set before the step because sounds can reach the monitor while it runs. Steps count from
        // 1, leaving 0 for what happens during startup.
        monitor.setFrame(frame + 1);
        platform.step(false);
        monitor.poll();
    }
    monitor.printSummary();
    std::cout.flush();
    // The observer refers to monitor, which is destroyed before the platform that owns the audio
    // engine.
    audio.setObserver(nullptr);
    eng::Director::instance().reset();
    return 0;
}

} // namespace

int runSimulator(int argc, char** argv)
{
    std::vector<std::string> args;
    // Starts at 1 to skip the program name, so args[0] is the command.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    SimOptions options;
    std::string error;
    if (!parseSimOptions(args, options, error)) {
        std::cerr << "astrorescue-sim: " << error << " (try --help)\n";
        return 2;
    }
    switch (options.command) {
    case SimOptions::Command::Help:
        std::cout << simUsage();
        return 0;
    case SimOptions::Command::Levels:
        return printLevels();
    case SimOptions::Command::Run:
        return runGame(options);
    }
    return 2;
}
