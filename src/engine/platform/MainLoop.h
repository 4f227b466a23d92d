#pragma once
#include <functional>

namespace engine {

/// The one main-loop driver. On desktop the loop is ours: `frame` runs until it returns false,
/// then `done` gives the exit code. In the browser the page owns the loop: `frame` runs once per
/// animation frame (the call returns to the page at once and never comes back here), and when it
/// returns false, `done` runs and the page is told the code (Module.onGameExit).
class MainLoop {
public:
    static int Run(std::function<bool()> frame, std::function<int()> done);
    /// Whether there is a screen to open a window on: a display server on desktop, always in
    /// the browser.
    static bool HasDisplay();
    /// True where Run returns before the loop ends (the browser): what Run's caller owns must
    /// outlive it.
    static constexpr bool kReturnsEarly =
#ifdef __EMSCRIPTEN__
        true;
#else
        false;
#endif
};

}  // namespace engine
