/*
 * Lets the page drive a simulator session through exported C functions. A start replaces the
 * session, advancing moves it on, and finishing adds the summary, keeps the recorded replay and
 * ends the session. All of them share one static TestRun, and the pointers handed to the page
 * mostly point into its buffers, so a result must be read before a later call refills that buffer.
 */
#include "WebTestHook.h"

#include "InputScript.h"
#include "ReplayCommands.h"
#include "SimOptions.h"
#include "SimSession.h"

#include "replay/ReplayCodec.h"

#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// One run at a time; each start replaces the last.
struct TestRun {
    // The session is given this stream to write to, so it is declared first and destroyed last.
    std::ostringstream events;
    std::unique_ptr<SimSession> session;
    std::vector<std::uint8_t> frame;
    std::string text;             // what the last call handed to the page
    std::optional<Replay> replay; // recorded by the last run that finished
};

TestRun& run()
{
    static TestRun current;
    return current;
}

// A fresh store folder for every run, as the simulator gives each run.
std::string freshStoreFolder()
{
    static int runs = 0;
    const std::string folder = "/tmp/astrorescue-test-" + std::to_string(++runs);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace

void WebTestHook::announce()
{
    EM_ASM({ window.astroTestReady = true; });
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int astro_test_start(int area, int level, double seed, int width, int height, const char* input)
{
    TestRun& current = run();
    // The old session goes before its stream is emptied. The replay of the last finished run stays
    // until another run finishes.
    current.session.reset();
    current.events.str({});
    SimOptions options;
    // With area 0 the level is ignored too, and both keep their defaults.
    if (area > 0) {
        options.area = area;
        options.level = level;
    }
    options.seed = static_cast<unsigned long long>(seed);
    options.windowWidth = width;
    options.windowHeight = height;
    options.recordFile = "recorded";
    InputScript script = parseInputScript(input != nullptr ? input : "");
    current.session =
        std::make_unique<SimSession>(options, std::move(script.actions), freshStoreFolder(), current.events);
    // The number of script warnings; the run has started whatever it is.
    return int(script.warnings.size());
}

EMSCRIPTEN_KEEPALIVE void astro_test_advance(int steps)
{
    TestRun& current = run();
    for (int i = 0; current.session && i < steps; ++i)
        current.session->advance();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* astro_test_frame()
{
    TestRun& current = run();
    if (!current.session) return nullptr;
    current.frame = current.session->drawFrame();
    return current.frame.data();
}

// Gives all the text since the start, and still does after the finish, because only a new start
// empties the stream.
EMSCRIPTEN_KEEPALIVE const char* astro_test_events()
{
    TestRun& current = run();
    current.text = current.events.str();
    return current.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* astro_test_finish()
{
    TestRun& current = run();
    if (!current.session) return "";
    // Marks where the finish begins: if 500 characters are already there, only what follows them
    // is returned.
    const std::size_t before = current.events.str().size();
    current.session->applyInput();
    current.session->printSummary();
    current.text = current.events.str().substr(before);
    // Must be taken before the reset below destroys the session that recorded it.
    current.replay = current.session->recordedRun();
    current.session.reset();
    return current.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* astro_test_replay()
{
    TestRun& current = run();
    current.text.clear();
    if (!current.replay) return "";
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const std::uint8_t byte : replaycodec::write(*current.replay)) {
        // High half first, so the byte 175 becomes "af".
        current.text += kDigits[byte >> 4];
        current.text += kDigits[byte & 15];
    }
    return current.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* astro_test_fingerprint()
{
    TestRun& current = run();
    // Ends any run in progress without keeping its replay.
    current.session.reset();
    current.text = fingerprintJson();
    return current.text.c_str();
}

} // extern "C"
