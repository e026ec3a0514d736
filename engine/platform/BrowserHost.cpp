#include "engine/platform/BrowserHost.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

struct BrowserHost::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlEventPump> pump;
    FrameLoop* loop = nullptr;
    std::function<int()> finish;
    bool firstFrameShown = false;

    // One animation callback: a frame, and after the last one the run's end.
    static void Frame(void* data) {
        auto* impl = static_cast<Impl*>(data);
        if (impl->loop->RunFrame()) {
            if (!impl->firstFrameShown) {
                impl->firstFrameShown = true;
                WebPage::FirstFrameShown();
            }
            return;
        }
        emscripten_cancel_main_loop();
        WebPage::RunOver(impl->finish());
    }

    // The tab went to the background or came back: the animation callback stops meanwhile, so the game hears
    // of it now rather than at its next frame.
    static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto* impl = static_cast<Impl*>(data);
        if (impl->pump) {
            impl->pump->handler().Handle({event->hidden ? WindowEvent::Kind::FocusLost : WindowEvent::Kind::FocusGained});
        }
        return EM_FALSE;
    }
};

BrowserHost::BrowserHost() : impl_(std::make_unique<Impl>()) {}
BrowserHost::~BrowserHost() {
    impl_->pump.reset();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

bool BrowserHost::Open(const HostSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are fingers; the mouse stands for none of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the page's display: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // The page's style sizes the canvas; SDL then takes its size (times the pixel ratio) and follows it.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    impl_->window = SDL_CreateWindow(settings.title.c_str(), 0, 0, settings.width, settings.height, flags);
    if (!impl_->window) {
        error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("this browser offers no WebGL 2: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    Screen::SetSize(w > 0 ? w : settings.width, h > 0 ? h : settings.height);
    Application::SetHeadless(false);
    impl_->pump = std::make_unique<SdlEventPump>(impl_->window);
    emscripten_set_visibilitychange_callback(impl_.get(), EM_FALSE, &Impl::VisibilityChanged);
    Log::Info(Str("canvas ", Screen::width(), "x", Screen::height()));
    return true;
}

void BrowserHost::PumpEvents() {
    if (impl_->pump) impl_->pump->Pump();
}

int BrowserHost::Run(FrameLoop& loop, std::function<int()> finish) {
    impl_->loop = &loop;
    impl_->finish = std::move(finish);
    // Frames at the display's own rate; this call does not return (the page keeps the game running).
    emscripten_set_main_loop_arg(&Impl::Frame, impl_.get(), 0, EM_TRUE);
    return 0;
}

}  // namespace engine
