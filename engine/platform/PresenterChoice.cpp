/*
 * Decides whether SDL should draw with its software renderer and passes that on as hints. The
 * check runs from cheap to costly: a driver named in the environment ends it, then device nodes
 * are looked for, and only when one is found does a hidden window ask OpenGL for its renderer
 * name. The choice itself is a plain function of those two answers.
 */
#include "platform/PresenterChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {

// Names software OpenGL drivers give themselves in GL_RENDERER.
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"};

// Device nodes that only exist with a GPU driver.
constexpr const char* kGpuDevicePrefixes[] = {"/dev/dri/renderD", "/dev/dri/card", "/dev/nvidia"};

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string lowered(std::string text)
{
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

bool PresenterChoice::isSoftwareOpenGl(const std::string& glRenderer)
{
    const std::string name = lowered(glRenderer);
    return std::any_of(std::begin(kSoftwareRenderers), std::end(kSoftwareRenderers),
                       [&name](const char* soft) { return name.find(soft) != std::string::npos; });
}

bool PresenterChoice::useSoftwarePresenter(bool hasGpuDevice, const std::optional<std::string>& glRenderer)
{
    if (!hasGpuDevice) return true;
    // A GPU whose driver could not be asked: let SDL choose as it always has.
    if (!glRenderer) return false;
    // An empty name means a context was made but did not say what it is; that counts as software.
    return glRenderer->empty() || isSoftwareOpenGl(*glRenderer);
}

bool PresenterChoice::hasGpuDevice()
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* folder : {"/dev/dri", "/dev"}) {
        // The walk does not descend, so /dev/dri needs its own turn. A folder that cannot be
        // opened sets the error and is passed over, without an exception.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string path = it->path().string();
            for (const char* prefix : kGpuDevicePrefixes) {
                if (path.rfind(prefix, 0) == 0) return true;
            }
        }
    }
    return false;
}

std::optional<std::string> PresenterChoice::probeOpenGlRenderer()
{
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return std::nullopt;
    std::optional<std::string> renderer;
    // Without a context the result stays nullopt, which the choice treats differently from an
    // empty name.
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        // Copied while the context still exists, since the text belongs to OpenGL.
        renderer = name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return renderer;
}

bool PresenterChoice::applyToSdl()
{
    // A variable set to nothing counts as not set. False here means no hint was given, even if the
    // named driver is a software one.
    if (const char* named = std::getenv("SDL_RENDER_DRIVER"); named != nullptr && named[0] != '\0') return false;
    const bool gpu = hasGpuDevice();
    // Without a GPU device OpenGL is not even loaded.
    const bool software = useSoftwarePresenter(gpu, gpu ? probeOpenGlRenderer() : std::nullopt);
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The window's own framebuffer, not one drawn through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return software;
}

} // namespace eng
