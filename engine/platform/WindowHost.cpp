/*
 * Opens an SDL window with an OpenGL context, then serves the frame loop by pumping events before
 * a frame and swapping buffers after it. Open fills Impl one resource at a time and returns at the
 * first failure, leaving what was acquired for Impl's destructor to release. PumpEvents and
 * EndFrame skip their SDL work while the pump or window is null.
 */
#include "engine/platform/WindowHost.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/RenderSystem.h"

namespace engine {

struct WindowHost::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlEventPump> pump;
    bool sdlStarted = false;

    // Releases in reverse order of acquisition: the pump was built on the window, the context
    // belongs to it, and SDL_Quit must come last. The checks cover a partial Open: if context
    // creation failed, the window is destroyed and SDL shut down.
    ~Impl() {
        pump.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }
};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
WindowHost::~WindowHost() = default;

bool WindowHost::Open(const HostSettings& settings, std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A set SDL_VIDEODRIVER passes this check even with no display variable, leaving SDL_Init to
    // decide whether that driver works.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !driver) {
        error = "no display to open a window on (DISPLAY is not set)";
        return false;
    }
    // Must precede SDL_Init, which would otherwise install its own SIGINT and SIGTERM handlers;
    // PumpEvents polls QuitSignalReceived instead.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    impl_->sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(0);  // the frame loop's clock paces frames
    int w = 0, h = 0;
    // Drawable pixels can outnumber window units: a 540 x 960 window at 2x scale gives 1080 x
    // 1920. A zero dimension falls back to the requested one.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    Screen::SetSize(w > 0 ? w : settings.width, h > 0 ? h : settings.height);
    Application::SetHeadless(false);
    impl_->pump = std::make_unique<SdlEventPump>(impl_->window);
    Log::Info(Str("window ", settings.width, "x", settings.height, ", drawable ", Screen::width(), "x", Screen::height()));
    return true;
}

void WindowHost::PumpEvents() {
    // Checked outside the pump test, so a quit signal counts even when no window was opened.
    if (QuitSignalReceived()) Application::Quit();
    if (impl_->pump) impl_->pump->Pump();
}

void WindowHost::EndFrame() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

bool WindowHost::WriteScreenshot(const std::string& file, std::string& error) {
    RenderSystem* renderer = RenderSystem::active();
    if (!renderer) {
        error = "no renderer is running";
        return false;
    }
    return renderer->WriteScreenshot(file, error);
}

}  // namespace engine
