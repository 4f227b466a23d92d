#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Scrolls a content rect inside a viewport by dragging (and the mouse wheel), horizontally
/// and/or vertically, with inertia after release and the content kept over the viewport.
/// Runs on unscaled time, so it scrolls while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    std::string_view TypeName() const override { return "ScrollRect"; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of velocity kept after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    /// Child paths resolved on first use (templates); the viewport defaults to this object.
    std::string contentPath;
    std::string viewportPath;

    RectTransform* content() const;
    void SetContent(RectTransform* c) { _content = c; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }

    /// Content velocity in canvas units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }
    /// 0..1 along each axis (0 = left/bottom).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);

    /// Raised with the normalized position when the content moved.
    Event<Vector2> onValueChanged;

    /// The content's extent in the viewport's local units.
    Rect ContentBoundsInViewport() const;
    /// How far the content must move to sit inside the limits (0 when it does).
    Vector2 CalculateOffset(Vector2 delta) const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetContentPosition(Vector2 anchored);
    bool PointerInViewport(const PointerEventData& e, Vector2& local) const;

    mutable Ref<RectTransform> _content;
    mutable Ref<RectTransform> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _prevPosition;
};

}  // namespace engine::ui
