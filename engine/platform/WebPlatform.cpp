#include "platform/WebPlatform.h"

#include "audio/WebAudioEngine.h"
#include "core/Director.h"
#include "data/FileUtils.h"
#include "data/UserStore.h"
#include "input/KeyboardControls.h"
#include "platform/AssetSearchPaths.h"
#include "platform/DomKeys.h"
#include "platform/PointerFingers.h"
#include "render/Renderer.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

// The page's store (web/shell/store.js) has read every saved text before the
// game starts, taken the store's lock or found another page holding it.
// Saves go to IndexedDB and end later: eng_store_saved() says how.
EM_JS(char*, eng_store_read, (const char* key), {
    const store = Module.engStore;
    const text = store ? store.read(UTF8ToString(key)) : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// 0: refused at once; 1: kept already (no IndexedDB: the page's fallback);
// 2: started, eng_store_saved() follows.
EM_JS(int, eng_store_write, (const char* key, const char* text), {
    const store = Module.engStore;
    return store ? store.save(UTF8ToString(key), UTF8ToString(text)) : 0;
});
EM_JS(void, eng_store_set_aside, (const char* key), {
    if (Module.engStore) Module.engStore.setAside(UTF8ToString(key));
});
// 0: this page saves; 1: another page holds the store; 2: the saved texts
// could not be read.
EM_JS(int, eng_store_refusal, (), {
    const store = Module.engStore;
    if (!store) return 0;
    return store.owner ? (store.readFailure ? 2 : 0) : 1;
});
EM_JS(char*, eng_store_read_failure, (), {
    const text = (Module.engStore && Module.engStore.readFailure) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(double, eng_now_seconds, (), { return performance.now() / 1000; });

namespace eng {

namespace {

struct PadButton {
    int standardIndex; // the Gamepad API's standard mapping
    GamepadButton engine;
};
constexpr PadButton kPadButtons[] = {
    {0, GamepadButton::A},
    {1, GamepadButton::B},
    {9, GamepadButton::Start},
    {12, GamepadButton::DPadUp},
    {13, GamepadButton::DPadDown},
    {14, GamepadButton::DPadLeft},
    {15, GamepadButton::DPadRight},
    {2, GamepadButton::X},
    {3, GamepadButton::Y},
    {4, GamepadButton::LeftShoulder},
    {5, GamepadButton::RightShoulder},
    {8, GamepadButton::Back},
};

// The page running the game and what its events need.
class WebSession {
  public:
    explicit WebSession(Application& app)
        : app_(app), renderer_(Renderer::createForWindow(nullptr)), fingers_(Director::instance().getTouchDispatcher())
    {
        Director::instance().setRenderer(renderer_.get());
        resize();
    }

    void frame()
    {
        const double now = eng_now_seconds();
        if (last_ > 0 && !background_) Director::instance().runFrame(now - last_);
        last_ = now;
    }

    // The running scene is fitted to the new size and shown at once, even
    // while the game waits in the background.
    void resize()
    {
        renderer_->refreshOutputSize();
        Director::instance().setWinSizeInPixels(renderer_->getOutputSize());
        renderer_->forgetShownFrame();
        Director::instance().drawScene();
    }

    void setBackground(bool background)
    {
        if (background == background_) return;
        background_ = background;
        if (background) {
            fingers_.releaseAll();
            KeyboardControls::instance().releaseAll();
            app_.applicationDidEnterBackground();
        } else {
            last_ = 0; // the hidden time is not game time
            app_.applicationWillEnterForeground();
        }
    }

    PointerFingers& fingers() { return fingers_; }

    // The player did something: the screen is watched closely again.
    void wake() { renderer_->forgetShownFrame(); }

    // Through the placement the running scene's frame is shown with
    // (render/WindowFit.h), so a touch lands where the player sees it.
    [[nodiscard]] Vec2 toWorld(Vec2 output) const
    {
        return renderer_->outputToWorld(Director::instance().getRunningScene(), output);
    }

  private:
    Application& app_;
    std::unique_ptr<Renderer> renderer_;
    PointerFingers fingers_;
    double last_ = 0;
    bool background_ = false;
};

// The page's callbacks are plain C functions: they reach the one session
// through this pointer, set while the game runs.
WebSession* session = nullptr;

void runSessionFrame(void* running) { static_cast<WebSession*>(running)->frame(); }

void openPageStore(const std::string& key)
{
    UserStore& store = UserStore::instance();
    const int refusal = eng_store_refusal();
    char* saved = eng_store_read(key.c_str());
    // Only the page holding the store sets aside what it cannot read.
    UserStore::SetAside setAside = nullptr;
    if (refusal == 0) setAside = [key] { eng_store_set_aside(key.c_str()); };
    store.openWith(
        saved,
        [key](const std::string& text) {
            switch (eng_store_write(key.c_str(), text.c_str())) {
            case 1:
                return UserStore::Persisted::Kept;
            case 2:
                return UserStore::Persisted::Started;
            default:
                return UserStore::Persisted::Refused;
            }
        },
        setAside);
    std::free(saved);
    if (refusal == 1) {
        store.refuseSaves(UserStore::SaveProblem::AnotherCopy,
                          "another page of the game holds the saved game: this one plays without saving");
    } else if (refusal == 2) {
        char* why = eng_store_read_failure();
        store.refuseSaves(UserStore::SaveProblem::Unreadable, std::string("the saved game cannot be read (")
                                                                  .append(why)
                                                                  .append("): it is left as it "
                                                                          "is, and progress is "
                                                                          "not saved"));
        std::free(why);
    }
    (void)store.saveProblem();
}

} // namespace

std::string webStoreKey(const AppIdentity& identity) { return identity.programName + ".store"; }

bool runWeb(Application& app, const AppIdentity& identity)
{
    FileUtils::instance().setSearchPaths(assetSearchPaths(identity));
    AudioEngine::install(std::make_unique<WebAudioEngine>());
    openPageStore(webStoreKey(identity));
    static WebSession running(app);
    session = &running;
    if (!app.applicationDidFinishLaunching()) return false;
    emscripten_set_main_loop_arg(runSessionFrame, &running, 0, false);
    return true;
}

} // namespace eng

using eng::session;

extern "C" {

// Pointer locations are output pixels, y up from the game area's
// bottom-left; the running scene sees them where its frame shows them.
EMSCRIPTEN_KEEPALIVE void eng_pointer_down(int pointer, int mouse, float x, float y)
{
    if (session == nullptr) return;
    session->wake();
    session->fingers().down(pointer, mouse != 0, session->toWorld({x, y}));
}

EMSCRIPTEN_KEEPALIVE void eng_pointer_move(int pointer, float x, float y)
{
    if (session == nullptr) return;
    session->wake();
    session->fingers().move(pointer, session->toWorld({x, y}));
}

EMSCRIPTEN_KEEPALIVE void eng_pointer_up(int pointer, float x, float y)
{
    if (session == nullptr) return;
    session->wake();
    session->fingers().up(pointer, session->toWorld({x, y}));
}

EMSCRIPTEN_KEEPALIVE void eng_pointer_cancel(int pointer)
{
    if (session != nullptr) session->fingers().cancel(pointer);
}

// `key` is KeyboardEvent.key; repeats are dropped by the page.
EMSCRIPTEN_KEEPALIVE void eng_key(const char* key, int down)
{
    const std::string name = eng::DomKeys::sdlName(key);
    if (name.empty()) return;
    if (session != nullptr) session->wake();
    if (down != 0)
        eng::KeyboardControls::instance().keyDown(name);
    else
        eng::KeyboardControls::instance().keyUp(name);
}

EMSCRIPTEN_KEEPALIVE void eng_pad_button(int standardIndex, int down)
{
    if (session != nullptr) session->wake();
    for (const eng::PadButton& entry : eng::kPadButtons) {
        if (entry.standardIndex == standardIndex)
            eng::KeyboardControls::instance().gamepadButton(entry.engine, down != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void eng_pad_stick(float x)
{
    if (session != nullptr) session->wake();
    eng::KeyboardControls::instance().gamepadStickX(x);
}

EMSCRIPTEN_KEEPALIVE void eng_pad_lost() { eng::KeyboardControls::instance().releaseAll(); }

EMSCRIPTEN_KEEPALIVE void eng_resize()
{
    if (session != nullptr) session->resize();
}

// How the last save the page started ended: empty when it is on disk.
EMSCRIPTEN_KEEPALIVE void eng_store_saved(const char* failure) { eng::UserStore::instance().persistFinished(failure); }

EMSCRIPTEN_KEEPALIVE void eng_visibility(int hidden)
{
    if (session != nullptr) session->setBackground(hidden != 0);
}

} // extern "C"
