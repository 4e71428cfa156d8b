/*
 * Owns the SDL window and its OpenGL context, and feeds events to process-wide listeners. Open
 * starts video, sets the context attributes, then creates window and context; a failure after
 * video has started goes through Close, which undoes whatever exists. PollEvents drains the event
 * queue, updates Screen on a resize and passes each event on. The listeners belong to no single
 * window and stay registered when one closes.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace lf {

namespace {
// A function-local static, so listeners can be added during static initialisation, as
// LayerLinks.cpp does.
std::vector<Window::EventListener>& listeners() {
    static std::vector<Window::EventListener> l;
    return l;
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

void Window::AddEventListener(EventListener listener) {
    listeners().push_back(std::move(listener));
}

void Window::Dispatch(const SDL_Event& event) {
    auto snapshot = listeners();  // a listener may subscribe another while handling
    for (auto& l : snapshot) l(event);
}

bool Window::DisplayAvailable() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

Window::~Window() {
    Close();
}

bool Window::Open(const Options& o, std::string& error) {
    // SDL reads this hint when video starts, so it must come before the init call.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Lets Close quit the subsystem once per successful init; SDL counts these calls.
    initialisedVideo_ = true;

    // Attributes persist between windows, so start from the defaults. They must be set before
    // SDL_CreateWindow, which uses them to choose the pixel format.
    SDL_GL_ResetAttributes();
    if (o.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // GLES resolves into the default framebuffer only with an alpha channel.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ") + (o.gles ? "ES 3" : "3.3 core") +
                " context: " + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Info("vsync unavailable; frames are paced by the clock");
    UpdateScreenSize();
    return true;
}

void Window::Close() {
    // The context goes before its window, and both before the video subsystem. The cleared members
    // let a second Close skip these steps, as when the destructor follows an explicit call.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (initialisedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initialisedVideo_ = false;
    Screen::Reset();
}

bool Window::PollEvents() {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on, so events queued behind the quit still reach the listeners.
        if (e.type == SDL_QUIT) keepRunning = false;
        // Done before Dispatch, so listeners see the new size.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateScreenSize();
        Dispatch(e);
    }
    return keepRunning;
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::string Window::glVersion() const {
    if (!context_) return "";
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "";
}

void Window::UpdateScreenSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window 540 units wide with 1080 drawable pixels gives 2 pixels per unit; a zero width
    // falls back to 1 instead of dividing by zero.
    Screen::SetSize(pw, ph, w > 0 ? float(pw) / float(w) : 1.0f);
}

}  // namespace lf
