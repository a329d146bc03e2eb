/*
 * Runs the game in an SDL window from start-up to exit. runDesktop answers the command line first,
 * then brings up video, window and renderer, and sets up files, sound and the store only once
 * those have succeeded. A DesktopSession then owns the window and renderer, and between frames
 * turns SDL events into input, resizes and background changes. The Director borrows the session's
 * renderer, so teardown keeps a fixed order: Director, renderer, window, audio backend, SDL.
 */
#include "platform/DesktopPlatform.h"

#include "audio/RecordingAudioEngine.h"
#include "audio/SdlAudioEngine.h"
#include "core/Director.h"
#include "data/FileUtils.h"
#include "data/UserStore.h"
#include "platform/AssetSearchPaths.h"
#include "platform/DesktopInput.h"
#include "platform/DesktopOptions.h"
#include "render/Renderer.h"

#include <SDL.h>

#include <cstdio>
#include <string>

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

// Audio is started apart from the SDL_Init flags in runDesktop, so a machine without sound can
// still play: when no SDL backend can be created, the recording one takes its place.
void installAudio()
{
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    std::unique_ptr<AudioEngine> backend = SdlAudioEngine::create();
    if (!backend) backend = std::make_unique<RecordingAudioEngine>();
    AudioEngine::install(std::move(backend));
}

// The open window and what the loop needs to know about it.
class DesktopSession {
  public:
    // Takes over both the window and the renderer, neither of which may be null. The body goes
    // through renderer_ because the parameter is empty after the move.
    DesktopSession(Application& app, SDL_Window* window, std::unique_ptr<Renderer> renderer)
        : app_(app), window_(window), renderer_(std::move(renderer)), input_(window)
    {
        Director::instance().setRenderer(renderer_.get());
        updateWinSize();
    }

    // The Director lets go of its borrowed pointer first. The renderer is then released by hand,
    // because members are destroyed after this body and it would otherwise outlive the window it
    // draws to.
    ~DesktopSession()
    {
        Director::instance().setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyWindow(window_);
    }
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Frame time runs from one frame start to the next, so it includes event handling and the
    // sleep in pace. The first frame gets the time since the loop was entered.
    void run()
    {
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (running_) {
            SDL_Event event;
            // The queue is emptied before each frame, so the frame sees all input that has arrived
            // so far.
            while (SDL_PollEvent(&event))
                handle(event);
            // A quit among those events ends the loop without running another frame.
            if (!running_) break;
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            Director::instance().runFrame(double(frameStart - last) / ticksPerSecond);
            last = frameStart;
            pace(double(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond);
        }
        // Closing the window ends the app the way a phone would: it goes to
        // the background first, so progress is stored.
        setBackground(true);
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
        case SDL_KEYDOWN:
            // The toggle key stops here, so the game does not also see it as an Enter or F11
            // press.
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

    // Minimised and focus are tracked separately because either can change without the other. The
    // app is in the foreground only when the window is both up and focused: restoring it without
    // focus leaves the app in the background until FOCUS_GAINED arrives.
    void handleWindow(const SDL_WindowEvent& window)
    {
        switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateWinSize();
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

    void toggleFullscreen()
    {
        // The desktop fullscreen flag contains the plain fullscreen bit, so this one test
        // recognises both modes.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        updateWinSize();
    }

    // The renderer must re-read its size before the Director asks for it. On a high-DPI screen
    // this size is in pixels and can be larger than the window size SDL was given.
    void updateWinSize()
    {
        renderer_->refreshOutputSize();
        Director::instance().setWinSizeInPixels(renderer_->getOutputSize());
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

    // Vsync paces a visible window; otherwise (or when presenting returned
    // suspiciously fast) sleep out the frame so an idle game rests the CPU.
    void pace(double frameSeconds)
    {
        const double interval = Director::instance().getAnimationInterval();
        if (background_) {
            // With a null event the wait leaves what arrives in the queue for run to poll.
            // Background frames thus come about ten times a second, and sooner when an event wakes
            // the loop.
            SDL_WaitEventTimeout(nullptr, 100);
            return;
        }
        // At an interval of 1/60 s the limit is about 8.3 ms: a vsynced frame of 16 ms returns
        // here, while one that took 2 ms goes on to sleep about 14 ms.
        if (renderer_->presentsWithVsync() && frameSeconds >= interval / 2) return;
        const double rest = interval - frameSeconds;
        // SDL_Delay takes whole milliseconds, so a rest of 1 ms or less is not slept.
        if (rest > 0.001) SDL_Delay(Uint32(rest * 1000.0));
    }

    Application& app_;
    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    DesktopInput input_;
    bool running_ = true;
    bool background_ = false;
    bool minimised_ = false;
    bool focused_ = true;
};

} // namespace

int runDesktop(Application& app, int argc, char** argv, const char* programName, const char* version)
{
    // Help, version and errors are answered before SDL starts, so they also work without a
    // display.
    const DesktopOptions options = DesktopOptions::parse(argc, argv);
    switch (options.action) {
    case DesktopOptions::Action::Help:
        std::fputs(DesktopOptions::usage(programName).c_str(), stdout);
        return 0;
    case DesktopOptions::Action::Version:
        std::printf("%s %s\n", programName, version);
        return 0;
    case DesktopOptions::Action::Fail:
        std::fprintf(stderr, "%s: %s\n", programName, options.error.c_str());
        // Status 2 marks a bad command line; a failed start returns 1.
        return 2;
    case DesktopOptions::Action::Run:
        break;
    }

    // Stops SDL from turning touches into mouse events and back, which would deliver one press
    // twice. Set before SDL_Init so it holds from the first event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 || !hasDisplay()) {
        // A dummy driver starts without an error, leaving SDL's message empty, so a text of our
        // own fills in.
        std::fprintf(stderr, "%s: no display to open a window on (%s)\n", programName,
                     SDL_GetError()[0] != '\0' ? SDL_GetError() : "video driver without a screen");
        SDL_Quit();
        return 1;
    }

    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(programName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    std::unique_ptr<Renderer> renderer = window != nullptr ? Renderer::createForWindow(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot open a window (%s)\n", programName, SDL_GetError());
        // No session owns the window yet, so this path has to destroy it itself.
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    FileUtils::instance().setSearchPaths(assetSearchPaths());
    installAudio();
    UserStore::instance().openAt(UserStore::defaultDirectory());
    int status = 0;
    {
        DesktopSession session(app, window, std::move(renderer));
        // When the launch is refused the loop never runs, so the app gets no background call
        // either.
        if (app.applicationDidFinishLaunching())
            session.run();
        else
            status = 1;
        // The scenes are let go while the session still holds the renderer and window; both are
        // destroyed at the closing brace.
        Director::instance().reset();
    }
    // The SDL audio backend must close before SDL itself.
    AudioEngine::install(std::make_unique<RecordingAudioEngine>());
    SDL_Quit();
    return status;
}

} // namespace eng
