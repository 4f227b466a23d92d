#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// A screen-space UI canvas. A root canvas spans the screen (scaled by its CanvasScaler); a
/// nested canvas with `overrideSorting` draws its subtree in its own batch at `sortingOrder`,
/// above or below other canvases regardless of hierarchy (batches with equal order draw in
/// creation order).
class Canvas : public Component {
public:
    std::string_view TypeName() const override { return "Canvas"; }

    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) {
        _overrideSorting = v;
        Changed();
    }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int v) {
        _sortingOrder = v;
        Changed();
    }
    /// No ancestor canvas.
    bool isRootCanvas() const;
    /// The root canvas this canvas belongs to (itself when it is one).
    Canvas* rootCanvas();
    /// Screen pixels per canvas unit (from the scaler on a root canvas; 1 without one).
    float scaleFactor() const;
    /// Draw order among canvases: sorting order for roots and overriding canvases, creation order after that.
    std::uint64_t sequence() const { return _sequence; }
    /// Sizes and places a root canvas's rect over the whole screen.
    void UpdateRootRect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool _overrideSorting = false;
    int _sortingOrder = 0;
    std::uint64_t _sequence = 0;
};

}  // namespace engine::ui
