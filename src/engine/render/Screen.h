#pragma once

namespace engine {

/// The size of the screen the cameras render to, in pixels: the window's drawable when a window
/// is open, else the configured size (540 x 960 unless `--size` says otherwise). The size belongs
/// to the current context; the setters need one, and without one the default size is read.
class Screen {
public:
    static int width();
    static int height();
    /// Sets the size used while no window is open; the window overrides it with its drawable.
    static void SetSize(int width, int height);
    /// The window reports its drawable size here on creation and on every resize.
    static void SetDrawableSize(int width, int height);
    /// Forgets the drawable size (the window closed).
    static void ClearDrawableSize();
};

}  // namespace engine
