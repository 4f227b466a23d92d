#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Context;
class Renderer;

/// The game window: an SDL2 window with a GL 3.3 core context, made for the current context by
/// `Create` and owned by it (a context service; headless runs never make one). Each frame it
/// pumps SDL events in the Input phase and hands every event to the listeners; touch input also
/// arrives as synthetic mouse events (`which == SDL_TOUCH_MOUSEID`), left for listeners to filter.
/// Closing the window requests quit; focus changes and minimise/restore become focus and pause
/// notices; F11 toggles fullscreen and F12 writes a screenshot. Buffers are swapped in the Render
/// phase at order 1000, after the 3D renderer (order 0) and the UI (order 100).
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window (`width` x `height` in screen points) for the current context; false with
    /// a one-line reason in `error` when no display or GL 3.3 context is available.
    static bool Create(int width, int height, std::string* error = nullptr);
    /// Whether the current context has an open window.
    static bool Exists();
    /// The current context's open window, or null.
    static Window* Get();

    using ListenerId = int;
    ListenerId AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(ListenerId id);

    /// Pumps pending SDL events now (the Input hook calls this).
    void PumpEvents();
    void SwapBuffers();

    int windowWidth() const;
    int windowHeight() const;
    /// Size in pixels (larger than the window size on HiDPI screens).
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }

    /// Fullscreen on the window's display, or back to the window it was. Where no window manager
    /// runs to take the request, the window itself is made borderless and display-sized.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return _fullscreen; }
    /// Gives the window this size in screen points (leaving fullscreen first).
    void Resize(int width, int height);
    /// Swap interval: 0 off, 1 on (applied from `Time::vSyncCount` each frame).
    void SetVSync(int interval);

    /// Writes what has been drawn this frame to a PNG now (call from the Render phase, before the
    /// swap); false with a reason in `error`.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    /// Writes a PNG of the next complete frame (3D and UI) just before it is swapped; `done`, if
    /// given, gets the outcome (empty string on success).
    void RequestScreenshot(std::filesystem::path file, std::function<void(const std::string&)> done = {});
    /// The file of a new F12 shot taken at `now`: "screenshot-<local time>.png" in
    /// `screenshotDirectory`, with "-2", "-3", ... before the extension while that name is on disk
    /// or already waiting to be written, so a shot never replaces an earlier one.
    std::filesystem::path NextScreenshotFile(std::chrono::system_clock::time_point now) const;
    /// Where F12 writes its shots; empty means the working directory.
    std::filesystem::path screenshotDirectory;

    Renderer* renderer() const { return _renderer.get(); }
    SDL_Window* sdlWindow() const { return _window; }
    SDL_GLContext glContext() const { return _gl; }

private:
    bool Open(int width, int height, std::string* error);
    void UpdateDrawableSize();
    void HandleWindowEvent(const SDL_Event& e);
    void TakePendingScreenshots();
    /// Fullscreen by hand: a borderless window the size of its display.
    void CoverDisplay();

    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
    std::unique_ptr<Renderer> _renderer;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    bool _fullscreen = false;
    /// Fullscreen made by hand (borderless, display-sized), and the window it replaced.
    bool _coveringDisplay = false;
    int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
    bool _minimized = false;
    int _vsync = -1;
    std::vector<std::pair<ListenerId, std::function<void(const SDL_Event&)>>> _listeners;
    ListenerId _nextListener = 1;
    struct PendingShot {
        std::filesystem::path file;
        std::function<void(const std::string&)> done;
    };
    std::vector<PendingShot> _pendingShots;
    Context* _context = nullptr;
    std::vector<std::uint64_t> _hooks;
};

}  // namespace engine
