#include "engine/render/Window.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

// Last: on X the system header brings Xlib, whose macros (None, True, Success ...) nothing above
// may see.
#include <SDL_syswm.h>

namespace engine {

Window::~Window() {
    if (_context) {
        // The hooks hold a reference to this window, so they must go before it does.
        for (auto id : _hooks) _context->RemoveFrameHook(id);
    }
    if (_gl) SDL_GL_MakeCurrent(_window, _gl);
    _renderer.reset();  // GL objects go while the context is still current
    if (_gl) SDL_GL_DeleteContext(_gl);
    if (_window) SDL_DestroyWindow(_window);
    // Set only after a successful Open, so this balances its SDL_InitSubSystem; a failed Open has
    // already released its own.
    if (_window) {
        Screen::ClearDrawableSize();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::Create(int width, int height, std::string* error) {
    Context& ctx = Context::Current();
    // An open window is kept as it is, and the requested size is ignored.
    if (Exists()) return true;
    if (ctx.headless()) {
        if (error) *error = "cannot open the window: the run is headless";
        return false;
    }
    auto w = std::make_unique<Window>();
    // Opened before it becomes a service, so a failure leaves the context without a half-made
    // window.
    if (!w->Open(width, height, error)) return false;
    Window& win = ctx.SetService(std::move(w));
    win._context = &ctx;
    win._hooks.push_back(ctx.AddFrameHook(FramePhase::Input, 0, [&win] { win.PumpEvents(); }));
    // Order 990 falls after the 3D and UI drawing and before the swap at 1000, while the back
    // buffer still holds the finished frame.
    win._hooks.push_back(ctx.AddFrameHook(FramePhase::Render, 990, [&win] { win.TakePendingScreenshots(); }));
    win._hooks.push_back(ctx.AddFrameHook(FramePhase::Render, 1000, [&win] { win.SwapBuffers(); }));
    Renderer::InstallFrameHook(ctx);
    return true;
}

bool Window::Exists() {
    return Get() != nullptr;
}

Window* Window::Get() {
    if (!Context::HasCurrent()) return nullptr;
    Window* w = Context::Current().FindService<Window>();
    // A window object without an SDL window counts as absent.
    return w && w->_window ? w : nullptr;
}

bool Window::Open(int width, int height, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = fmt::format("cannot open the window: {}: {}", what, SDL_GetError());
        if (_gl) SDL_GL_DeleteContext(_gl);
        if (_window) SDL_DestroyWindow(_window);
        _gl = nullptr;
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = fmt::format("cannot open the window: no video: {}", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kContextMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kContextMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl::kContextProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow("Loopsnake", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) return fail("SDL_CreateWindow");
    _gl = SDL_GL_CreateContext(_window);
    if (!_gl) return fail(gl::kContextName);
    SDL_GL_MakeCurrent(_window, _gl);
    if (!gl::ContextVersionOk()) return fail("OpenGL 3.3 is not available");
    UpdateDrawableSize();
    SetVSync(Time::vSyncCount() > 0 ? 1 : 0);
    _renderer = std::make_unique<Renderer>();
    Log::Info("window {}x{} (drawable {}x{}), {}", width, height, _drawableWidth, _drawableHeight,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return h;
}

// Keeps the cached pixel size and Screen in step, so cameras see a resize as soon as its event is
// handled.
void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    Screen::SetDrawableSize(_drawableWidth, _drawableHeight);
}

Window::ListenerId Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Ids count up from 1 and are not reused, so removing an old id can't hit a newer listener.
    ListenerId id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveEventListener(ListenerId id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void Window::HandleWindowEvent(const SDL_Event& e) {
    Context& ctx = *_context;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            ctx.RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ctx.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ctx.NotifyFocus(false);
            break;
#ifdef __EMSCRIPTEN__
        // A page has no minimize: its tab going out of sight is the app going to the background.
        case SDL_WINDOWEVENT_HIDDEN:
#endif
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_minimized) ctx.NotifyPause(true);
            _minimized = true;
            break;
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_SHOWN:
#endif
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (_minimized) ctx.NotifyPause(false);
            _minimized = false;
            UpdateDrawableSize();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateDrawableSize();
            break;
        default:
            break;
    }
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _context->RequestQuit();
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
        // Ignores auto-repeat, so holding F11 or F12 acts once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!_fullscreen);
            if (e.key.keysym.sym == SDLK_F12) {
                std::filesystem::path file = NextScreenshotFile(std::chrono::system_clock::now());
                // Queued because this runs in the Input phase, before the frame is drawn. The path
                // is captured by value since the callback outlives this block.
                RequestScreenshot(file, [file](const std::string& err) {
                    if (err.empty())
                        Log::Info("screenshot written: {}", file.string());
                    else
                        Log::Error("{}", err);
                });
            }
        }
        // Listeners may remove themselves while handling an event.
        auto listeners = _listeners;
        // Looping over a copy means that listeners added or removed here take effect from the next
        // event.
        for (auto& [id, fn] : listeners) fn(e);
    }
    // Any positive count becomes interval 1, so a count of 2 also gives 1. Comparing first avoids
    // an SDL call each frame.
    int wanted = Time::vSyncCount() > 0 ? 1 : 0;
    if (wanted != _vsync) SetVSync(wanted);
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

namespace {

/// Whether a window manager runs that can take a fullscreen request: on X, one that announces
/// itself on the root window (every EWMH manager does); elsewhere assumed.
bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    const bool found = status == Success && data && count > 0;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

void Window::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == _fullscreen) return;
    if (fullscreen) {
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
        if (HasWindowManager(_window)) {
            if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Log::Warning("fullscreen refused: {}", SDL_GetError());
                return;
            }
        } else {
            CoverDisplay();
        }
        _fullscreen = true;
    } else {
        _fullscreen = false;
        if (_coveringDisplay) {
            _coveringDisplay = false;
            SDL_SetWindowBordered(_window, SDL_TRUE);
            SDL_SetWindowSize(_window, _windowedW, _windowedH);
            SDL_SetWindowPosition(_window, _windowedX, _windowedY);
        } else {
            SDL_SetWindowFullscreen(_window, 0);
        }
    }
    UpdateDrawableSize();
}

void Window::CoverDisplay() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) != 0) return;
    // Nobody would take a fullscreen request: the window covers the display itself.
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, display.x, display.y);
    SDL_SetWindowSize(_window, display.w, display.h);
    _coveringDisplay = true;
    Log::Info("no window manager: the window covers the display, {}x{}", display.w, display.h);
}

void Window::Resize(int width, int height) {
    if (!_window) return;
    SetFullscreen(false);
    SDL_SetWindowSize(_window, width, height);
    UpdateDrawableSize();
}

void Window::SetVSync(int interval) {
    // Stored even when SDL refuses, so PumpEvents doesn't retry and warn every frame.
    _vsync = interval;
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0)
        Log::Warning("vsync unavailable: {}", SDL_GetError());
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    if (!_renderer) {
        if (error) *error = file.string() + ": no window to capture";
        return false;
    }
    return _renderer->SaveScreenshot(file, error);
}

void Window::RequestScreenshot(std::filesystem::path file, std::function<void(const std::string&)> done) {
    _pendingShots.push_back({std::move(file), std::move(done)});
}

std::filesystem::path Window::NextScreenshotFile(std::chrono::system_clock::time_point now) const {
    std::error_code ec;
    std::filesystem::path dir =
        screenshotDirectory.empty() ? std::filesystem::current_path(ec) : screenshotDirectory;
    const std::string stem =
        fmt::format("screenshot-{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
    // Queued files are not on disk yet, so both places are checked. Two F12 presses in one second
    // before the frame is drawn give the plain name and then the "-2" name.
    auto taken = [this](const std::filesystem::path& file) {
        std::error_code exists;
        if (std::filesystem::exists(file, exists)) return true;
        return std::any_of(_pendingShots.begin(), _pendingShots.end(),
                           [&file](const PendingShot& s) { return s.file == file; });
    };
    std::filesystem::path file = dir / (stem + ".png");
    for (int n = 2; taken(file); ++n) file = dir / fmt::format("{}-{}.png", stem, n);
    return file;
}

void Window::TakePendingScreenshots() {
    // Takes the queue away first, so a callback that requests another shot adds it for the next
    // frame without disturbing this loop.
    auto shots = std::move(_pendingShots);
    _pendingShots.clear();
    for (auto& s : shots) {
        std::string err;
        SaveScreenshot(s.file, &err);
        // The callback runs on success and failure alike; an error text left empty means success.
        if (s.done) s.done(err);
    }
}

}  // namespace engine
