#pragma once
#include <vector>

#include "engine/ui/Rect.h"

namespace engine::ui {

class Graphic;
class Canvas;

/// One graphic as it is to be drawn and hit-tested this frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    /// The graphic's rect in screen pixels (origin bottom-left).
    Rect screenRect;
    /// Screen pixels per local unit along x and y (text sizes, radial fills).
    Vector2 scale = Vector2::one();
    /// Canvas-group opacity times nothing else (the graphic's own colour alpha is separate).
    float groupAlpha = 1.0f;
    /// Pointer hits and drawing are limited to this rect when `clipped`.
    Rect clip;
    bool clipped = false;
    /// The canvas groups above let pointer hits through to this graphic.
    bool blocksRaycasts = true;
    /// The graphic's canvas has a raycaster.
    bool raycastable = true;
    int sortingOrder = 0;
};

/// Every visible graphic of every canvas in draw order (later items draw on top).
struct UiFrame {
    std::vector<UiDrawItem> items;
};

}  // namespace engine::ui
