#include "platform/DesktopPlatform.h"

#include "audio/RecordingAudioEngine.h"
#include "audio/SdlAudioEngine.h"
#include "core/Director.h"
#include "data/FileUtils.h"
#include "data/UserStore.h"
#include "platform/AssetSearchPaths.h"
#include "platform/DesktopInput.h"
#include "platform/DesktopOptions.h"
#include "platform/FramePacer.h"
#include "platform/FullscreenSwitch.h"
#include "platform/PresenterChoice.h"
#include "platform/QuitSignals.h"
#include "platform/WindowMemory.h"
#include "render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace eng {

namespace {

// The dummy and off-screen drivers open "windows" nobody can see.
bool hasDisplay()
{
    // SDL has no current driver until its video subsystem is up, so this check is only meaningful
    // after SDL_Init.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name(driver);
    // The display count is negative on an error, so only a positive one passes.
    return name != "dummy" && name != "offscreen" && SDL_GetNumVideoDisplays() > 0;
}

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached, and SDL's
// attempt only prints a line of its own: the other drivers are asked alone.
void skipUnreachableWayland()
{
    if (isSet(std::getenv("SDL_VIDEODRIVER")) || isSet(std::getenv("WAYLAND_DISPLAY")) ||
        isSet(std::getenv("XDG_RUNTIME_DIR")))
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

// Without its asset folder the game would open a black window that never
// gets further, so it says where it looked instead.
bool hasRequiredFile(const AppIdentity& identity)
{
    const FileUtils& files = FileUtils::instance();
    if (identity.requiredFile.empty() || !files.fullPathForFilename(identity.requiredFile).empty()) return true;
    std::string folders;
    for (const std::string& folder : files.getSearchPaths()) {
        if (!folders.empty()) folders += ", ";
        folders += folder;
    }
    std::fprintf(stderr, "%s: game data not found: no %s in %s\n", identity.programName.c_str(),
                 identity.requiredFile.c_str(), folders.c_str());
    return false;
}

void setWindowIcon(SDL_Window* window, const std::string& iconFile)
{
    if (iconFile.empty()) return;
    const std::string path = FileUtils::instance().fullPathForFilename(iconFile);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The store says its problems (another copy, an unreadable file, a failed
// save) on standard error under the program's name; those known at once are
// said at once.
void openStore(const std::string& programName)
{
    UserStore& store = UserStore::instance();
    store.setReport([programName](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", programName.c_str(), line.c_str());
    });
    const std::string folder = UserStore::defaultDirectory(programName);
    if (folder.empty())
        store.openInMemory("no folder to save progress in (neither XDG_DATA_HOME nor a home folder is known)");
    else
        store.openAt(folder);
    (void)store.saveProblem();
}

// The usable area (without panels) of a display, or its whole area when the
// system cannot tell.
WindowRect usableBounds(int display)
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return {0, 0, 0, 0};
    }
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

// Without a sound device the game plays on in silence, and says so once.
void installAudio(const std::string& programName)
{
    std::unique_ptr<AudioEngine> backend = SdlAudioEngine::create();
    if (!backend) {
        std::fprintf(stderr, "%s: no audio device: playing silently\n", programName.c_str());
        backend = std::make_unique<RecordingAudioEngine>();
    }
    AudioEngine::install(std::move(backend));
}

// The open window and what the loop needs to know about it.
class DesktopSession {
  public:
    DesktopSession(Application& app, SDL_Window* window, std::unique_ptr<Renderer> renderer, WindowState state,
                   const AppIdentity& identity, const std::string& frameLog)
        : app_(app), window_(window), renderer_(std::move(renderer)), input_(window), fullscreen_(window),
          state_(state), minWidth_(identity.minWindowWidth), minHeight_(identity.minWindowHeight)
    {
        if (!frameLog.empty()) {
            frameLog_.reset(std::fopen(frameLog.c_str(), "w"));
            if (!frameLog_)
                std::fprintf(stderr, "%s: cannot write the frame log %s\n", identity.programName.c_str(),
                             frameLog.c_str());
        }
        Director::instance().setRenderer(renderer_.get());
        // The window opens as a window; a window manager frames it at once.
        if (state_.fullscreen) fullscreen_.set(true, kFrameWaitMs);
        updateWinSize();
    }

    ~DesktopSession()
    {
        Director::instance().setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyWindow(window_);
    }
    // The program's own quit: the loop ends after the frame that asked.
    void askToQuit() { quitAsked_ = true; }

    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    void run()
    {
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        while (running_) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                handle(event);
            // A hang-up or termination ends the game as closing it does.
            if (QuitSignals::requested() || quitAsked_) running_ = false;
            if (!running_) break;
            // Polled as well as told: without a window manager, or on a
            // display change, the drawable can change size with no event.
            updateWinSize();
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            hideIdleCursor(frameStart, ticksPerSecond);
            const double now = steadySeconds();
            const std::uint64_t stepsBefore = Director::instance().getTotalSteps();
            Director::instance().runFrame(pacer_.frameStarted(now, vsyncPaced_));
            logFrame(now, Director::instance().getTotalSteps() - stepsBefore);
            pace(double(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond);
        }
        // Closing the window ends the app the way a phone would: it goes to
        // the background first, so progress is stored.
        setBackground(true);
        state_.fullscreen = fullscreen_.isFullscreen();
        if (!state_.fullscreen) SDL_GetWindowSize(window_, &state_.width, &state_.height);
        WindowMemory::remember(UserStore::instance(), state_);
    }

  private:
    void handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->dropTextureCache();
            break;
        case SDL_MOUSEMOTION:
            showCursor();
            input_.handle(event);
            break;
        case SDL_KEYDOWN:
            if (togglesFullscreen(event.key)) {
                toggleFullscreen();
                break;
            }
            input_.handle(event);
            break;
        default:
            input_.handle(event);
            break;
        }
    }

    void handleWindow(const SDL_WindowEvent& window)
    {
        switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateWinSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_->forgetShownFrame();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            setBackground(!focused_);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            setBackground(minimised_);
            break;
        default:
            break;
        }
    }

    // Key repeats are refused, otherwise holding the keys would flip the mode over and over.
    static bool togglesFullscreen(const SDL_KeyboardEvent& key)
    {
        if (key.repeat != 0) return false;
        const SDL_Keycode sym = key.keysym.sym;
        return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
    }

    // The window's size is remembered as it was before full screen. Leaving
    // it, the window takes that size again, fitted to the display it is on
    // now (full screen may have moved it to a smaller one).
    void toggleFullscreen()
    {
        const bool full = fullscreen_.isFullscreen();
        if (!full) SDL_GetWindowSize(window_, &state_.width, &state_.height);
        fullscreen_.set(!full);
        if (full) {
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            const WindowRect place =
                WindowMemory::fit(state_.width, state_.height, usableBounds(display), minWidth_, minHeight_);
            state_.width = place.width;
            state_.height = place.height;
            SDL_SetWindowSize(window_, place.width, place.height);
            SDL_SetWindowPosition(window_, place.x, place.y);
        }
        updateWinSize();
    }

    // The pointer hides after a second without moving (keyboard play) and
    // shows again as soon as it moves.
    void hideIdleCursor(Uint64 now, double ticksPerSecond)
    {
        if (lastPointerMove_ == 0) lastPointerMove_ = now;
        if (cursorShown_ && double(now - lastPointerMove_) / ticksPerSecond >= kCursorIdleSeconds) {
            SDL_ShowCursor(SDL_DISABLE);
            cursorShown_ = false;
        }
    }

    void showCursor()
    {
        lastPointerMove_ = SDL_GetPerformanceCounter();
        if (cursorShown_) return;
        SDL_ShowCursor(SDL_ENABLE);
        cursorShown_ = true;
    }

    void updateWinSize()
    {
        renderer_->refreshOutputSize();
        const Size size = renderer_->getOutputSize();
        if (size.width > 0 && size.height > 0) Director::instance().setWinSizeInPixels(size);
    }

    // Tells the app about real changes only. Minimising can send both FOCUS_LOST and MINIMIZED,
    // and the second finds background_ already set and returns.
    void setBackground(bool background)
    {
        if (background == background_) return;
        background_ = background;
        if (background) {
            // Held keys and buttons are let go before the app is told, since their release may
            // happen while another window has the focus.
            input_.releaseAll();
            app_.applicationDidEnterBackground();
        } else {
            app_.applicationWillEnterForeground();
        }
    }

    void logFrame(double start, std::uint64_t steps)
    {
        if (!frameLog_) return;
        if (firstFrame_ < 0) firstFrame_ = start;
        std::fprintf(frameLog_.get(), "%.6f %llu\n", start - firstFrame_, static_cast<unsigned long long>(steps));
    }

    static double steadySeconds()
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // Vsync paces a visible window at about the step's rate; otherwise (a
    // presenter that returned early, a display of another rate) the loop
    // sleeps until the next frame is due, so an idle game rests the CPU and
    // every frame runs one step.
    void pace(double frameSeconds)
    {
        if (background_) {
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.restart();
            return;
        }
        vsyncPaced_ = pacer_.pacedByDisplay(renderer_->presentsWithVsync(), frameSeconds);
        if (vsyncPaced_) return;
        const double rest = pacer_.nextFrameAt() - steadySeconds();
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }

    Application& app_;
    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    DesktopInput input_;
    bool running_ = true;
    bool quitAsked_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    FullscreenSwitch fullscreen_;
    FramePacer pacer_{Director::instance().getAnimationInterval()};
    bool vsyncPaced_ = false; // the last frame waited for the display
    WindowState state_;       // what is remembered for the next run
    int minWidth_;
    int minHeight_;
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, CloseFile> frameLog_; // --frame-log, else null
    double firstFrame_ = -1;                         // steady seconds of the first frame logged
    static constexpr int kFrameWaitMs = 300;
    static constexpr double kCursorIdleSeconds = 1.0;
    Uint64 lastPointerMove_ = 0; // performance counter; 0 before the first frame
    bool cursorShown_ = true;
};

} // namespace

std::string missingDisplayReason(const char* videoDriver, const char* display, const char* waylandDisplay,
                                 const std::string& sdlError)
{
    std::string reason;
    if (isSet(videoDriver)) {
        reason.append("the video driver '").append(videoDriver).append("' (SDL_VIDEODRIVER) shows no screen");
        if (!sdlError.empty()) reason.append(" (").append(sdlError).append(")");
    } else if (isSet(display)) {
        reason.append("cannot open the X display '").append(display).append("' (DISPLAY)");
        if (isSet(waylandDisplay)) reason.append(" nor the Wayland display '").append(waylandDisplay).append("'");
    } else if (isSet(waylandDisplay)) {
        reason.append("cannot open the Wayland display '").append(waylandDisplay).append("' (WAYLAND_DISPLAY)");
    } else {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return reason;
}

int runDesktop(Application& app, int argc, char** argv, const AppIdentity& identity)
{
    const char* programName = identity.programName.c_str();
    const char* version = identity.version.c_str();
    const DesktopOptions options = DesktopOptions::parse(argc, argv);
    switch (options.action) {
    case DesktopOptions::Action::Help:
        std::fputs(DesktopOptions::usage(programName, identity.options).c_str(), stdout);
        return 0;
    case DesktopOptions::Action::Version:
        std::printf("%s %s\n", programName, version);
        return 0;
    case DesktopOptions::Action::Fail:
        std::fprintf(stderr, "%s: %s\n", programName, options.error.c_str());
        return 2;
    case DesktopOptions::Action::Run:
        break;
    }

    FileUtils::instance().setSearchPaths(assetSearchPaths(identity));
    if (!hasRequiredFile(identity)) return 1;

    // Ours, not SDL's, which leave SIGHUP to end the game unsaved.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuitSignals::install();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    skipUnreachableWayland();
    SDL_ClearError();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !hasDisplay()) {
        const std::string reason = missingDisplayReason(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                                        std::getenv("WAYLAND_DISPLAY"), SDL_GetError());
        std::fprintf(stderr, "%s: no display to open a window on: %s\n", programName, reason.c_str());
        SDL_Quit();
        return 1;
    }
    // Gamepads are welcome but not needed: their failure (no udev, say) is
    // no reason to stop.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    openStore(identity.programName);
    WindowState state = WindowMemory::recall(UserStore::instance(), options);
    // The window opens on the first display, fitted to it: a size remembered
    // from a larger screen would open partly off this one.
    const WindowRect place = WindowMemory::fit(state.width, state.height, usableBounds(0), identity.minWindowWidth,
                                               identity.minWindowHeight);
    state.width = place.width;
    state.height = place.height;
    SDL_Window* window = SDL_CreateWindow(identity.title.c_str(), place.x, place.y, place.width, place.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window != nullptr && identity.minWindowWidth > 0 && identity.minWindowHeight > 0)
        SDL_SetWindowMinimumSize(window, std::min(identity.minWindowWidth, place.width),
                                 std::min(identity.minWindowHeight, place.height));
    PresenterChoice::applyToSdl();
    std::unique_ptr<Renderer> renderer = window != nullptr ? Renderer::createForWindow(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot open a window (%s)\n", programName, SDL_GetError());
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    setWindowIcon(window, identity.iconFile);
    installAudio(identity.programName);
    int status = 0;
    {
        DesktopSession session(app, window, std::move(renderer), state, identity, options.frameLog);
        app.applicationCanQuit([&session] { session.askToQuit(); });
        if (app.applicationDidFinishLaunching())
            session.run();
        else
            status = 1;
        app.applicationCanQuit({});
        Director::instance().reset();
    }
    UserStore::instance().waitForWrites();
    // The SDL audio backend must close before SDL itself.
    AudioEngine::install(std::make_unique<RecordingAudioEngine>());
    SDL_Quit();
    return status;
}

} // namespace eng
