#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

// Engine-private: the game never includes this header (it would see SDL's event type).
union SDL_Event;
struct SDL_Window;

namespace lf {

/// The SDL window and its OpenGL context. One is open at a time; the platform layer's loop
/// owns it. Event listeners (input, UI) subscribe here and get every SDL event each frame.
class Window {
public:
    struct Options {
        /// Size in window units (default the portrait 540 x 960).
        int width = 540;
        int height = 960;
        std::string title = "Limbfall";
        /// Use SDL's offscreen driver: no display needed, software GL (screenshots, benchmarks).
        bool offscreen = false;
        /// Ask for a GLES 3 context instead of GL 3.3 core (the phone's API).
        bool gles = false;
        /// Swap at the display's refresh rate.
        bool vsync = true;
        /// Shown to the user (false for offscreen runs).
        bool visible = true;
    };

    using EventListener = std::function<void(const SDL_Event&)>;
    /// Subscribes to every SDL event the loop polls, for the life of the program.
    static void AddEventListener(EventListener listener);
    /// Passes one event to every listener (the loop calls this; tests may inject events).
    static void Dispatch(const SDL_Event& event);

    /// True when a display can be reached (X11 or Wayland, or a video driver chosen by hand).
    static bool DisplayAvailable();

    /// A closed window; Open makes it real.
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its GL context current; on failure returns false and puts
    /// the reason in `error`. Sets Screen's size to the drawable size.
    bool Open(const Options& options, std::string& error);
    /// Destroys the context and the window; Screen returns to the default size.
    void Close();
    /// True between a successful Open and Close.
    bool isOpen() const { return window_ != nullptr; }

    /// Polls pending events, passes them to the listeners and tracks resizes. Returns false
    /// when the user asked to quit (closed the window).
    bool PollEvents();
    /// Shows the frame.
    void SwapBuffers();
    /// Drawable size in pixels.
    glm::ivec2 drawableSize() const;
    /// The GL version string of the context ("4.5 (Core Profile) Mesa ...").
    std::string glVersion() const;

private:
    void UpdateScreenSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool initialisedVideo_ = false;
};

}  // namespace lf
