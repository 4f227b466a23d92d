#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class FocusScope;
class Graphic;
class ILayoutController;
class IPointerClickHandler;
class LoopListView;
class RectMask2D;
class Selectable;
class Slider;
class Text;
class LayoutGroup;

/// The UI components of one object, found once per change of its component list (the layout
/// pass, drawing and hit tests read them every frame).
struct UiParts {
    std::size_t count = static_cast<std::size_t>(-1);
    const Component* last = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Text* text = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    bool hidesGraphic = false;
    std::vector<Graphic*> graphics;
    std::vector<ILayoutController*> layout;
    // What keyboard focus asks of every object each menu frame, in component order; a reader
    // skips destroy-queued ones where GetComponent would.
    std::vector<LoopListView*> lists;
    std::vector<Slider*> sliders;
    std::vector<Selectable*> selectables;
    std::vector<FocusScope*> scopes;
    std::vector<std::pair<const Component*, const IPointerClickHandler*>> clickHandlers;
};

/// The rectangle of a UI object: anchors (fractions of the parent's rect), a pivot (fraction of
/// its own rect), the pivot's position relative to the anchors, and the size beyond the anchors'
/// span. Anchored values are authoritative; the plain transform's local position is kept in step
/// so world positions of UI objects read as screen pixels (origin bottom-left, y up).
class RectTransform : public Transform {
public:
    RectTransform() { _isRect = true; }
    std::string_view TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) {
        if (Same(v, _anchorMin)) return;
        _anchorMin = v;
        Changed();
    }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) {
        if (Same(v, _anchorMax)) return;
        _anchorMax = v;
        Changed();
    }
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v) {
        if (Same(v, _pivot)) return;
        _pivot = v;
        Changed();
    }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) {
        if (Same(v, _anchoredPosition)) return;
        _anchoredPosition = v;
        Changed(true);
    }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) {
        if (Same(v, _sizeDelta)) return;
        _sizeDelta = v;
        Changed();
    }
    /// Offset of the lower-left corner from the lower-left anchor, and of the upper-right corner.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets the size along one axis (0 = x, 1 = y) so the rect is `size` wide whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Places the rect `inset` from the parent's left (edge 0), right (1), top (2) or bottom (3).
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);

    /// The rect in its own local units, relative to the pivot.
    Rect rect() const;
    /// The rect of the parent (or the screen for an object without a rect parent).
    Rect parentRect() const;
    /// Where the pivot lies in the parent's local units.
    Vector2 PivotInParent() const;
    /// The mapping from local units to screen pixels.
    Affine2 ToScreen() const;
    Rect ScreenRect() const { return ToScreen().Apply(rect()); }
    Vector2 ScreenCenter() const { return ScreenRect().center(); }
    /// Converts a screen point into this rect's local units; false when the mapping is degenerate.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }

    /// The rect transform of the parent, if it is one.
    RectTransform* parentRectTransform() const;
    /// This object's UI components.
    const UiParts& parts() const;
    /// Copies the anchored values into the plain transform's local position (the layout pass).
    void SyncLocalPosition();

protected:
    void OnTransformChanged() override;

private:
    /// Exact equality (Vector2's == allows a small error): a setter given the value it holds
    /// changes nothing, any other value is a change.
    static bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    /// Tells the UI of a change; `moved` when only the anchored position changed (nothing below
    /// it is laid out differently then: their rects depend on this one's size, not its place).
    void Changed(bool moved = false);
    /// Whether this rect or one below it holds something pointer hits or focus look at: a graphic
    /// that takes hits, a list, a slider, a selectable, a focus scope or a click handler.
    bool HoldsTargets() const;
    /// A root canvas's rect follows the screen and its scaler; queries see the current values.
    void RefreshIfRootCanvas() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _lastLocal;
    // The plain transform's values as of the last change the UI was told of.
    Vector3 _seenPosition;
    Quaternion _seenRotation;
    Vector3 _seenScale{1.0f, 1.0f, 1.0f};
    mutable Rect _rectCache;
    mutable UiParts _parts;
    mutable std::uint64_t _rectVersion = 0;
    mutable std::uint64_t _rectStructure = 0;
    bool _syncing = false;
};

/// Tells the current context's UI that something its cached layout, draw list or focus data
/// depend on changed (a graphic's hit flag, a canvas group, a text); nothing without a context.
void MarkUiChanged();
/// Same for a change that only what is drawn depends on, and the layout (a text's content).
void MarkUiDrawChanged();

/// The rect transform of an object, or null for a plain transform.
RectTransform* AsRect(Transform& t);

}  // namespace engine::ui
