/*
 * Scrolls a content rect inside a viewport by drag, wheel, inertia and spring-back. Pointer
 * handlers and LateUpdate each work out a wanted anchored position, ask CalculateOffset how far it
 * would overshoot, and hand the result to SetContentPosition, the one place that moves the content
 * and notifies listeners. While a drag runs, LateUpdate only measures speed; once it ends, the
 * same velocity carries the content on until it fades or the edge takes over.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The path is searched on first use and again on later calls until it yields a rect transform, so
// content created late is still picked up.
RectTransform* ScrollRect::content() const {
    if (!_content && !contentPath.empty()) {
        if (Transform* t = transform().Find(contentPath)) _content = AsRect(*t);
    }
    return _content.Get();
}

RectTransform* ScrollRect::viewport() const {
    if (!_viewport) {
        Transform* t = viewportPath.empty() ? &transform() : transform().Find(viewportPath);
        if (t) _viewport = AsRect(*t);
    }
    return _viewport.Get();
}

// Goes through screen pixels, so it holds however the two rects are nested or scaled. An empty
// rect comes back when either is absent or the viewport has a zero scale.
Rect ScrollRect::ContentBoundsInViewport() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Rect screen = c->ScreenRect();
    Affine2 vs = v->ToScreen();
    if (!vs.Invertible()) return {};
    return Rect::MinMax(vs.Invert(screen.min()), vs.Invert(screen.max()));
}

// Returns the correction that would bring the content back to its limits after a move by `delta`;
// zero means the move is fine. For a view from 0 to 300, content at 50 to 650 gives -50, and
// content at -400 to 200 gives 100. An axis that does not scroll gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    RectTransform* v = viewport();
    if (!v || !content()) return offset;
    Rect view = v->rect();
    Rect b = ContentBoundsInViewport();
    b.x += delta.x;
    b.y += delta.y;
    auto axis = [](float bMin, float bMax, float vMin, float vMax) {
        // Content smaller than the view is held at the view's start edge.
        if (bMax - bMin <= vMax - vMin) return vMin - bMin;
        if (bMin > vMin) return vMin - bMin;
        if (bMax < vMax) return vMax - bMax;
        return 0.0f;
    };
    if (horizontal) offset.x = axis(b.x, b.xMax(), view.x, view.xMax());
    if (vertical) {
        // The start edge of a vertical list is its top.
        float bMin = b.y, bMax = b.yMax(), vMin = view.y, vMax = view.yMax();
        if (bMax - bMin <= vMax - vMin) {
            offset.y = vMax - bMax;
        } else if (bMax < vMax) {
            offset.y = vMax - bMax;
        } else if (bMin > vMin) {
            offset.y = vMin - bMin;
        }
    }
    return offset;
}

// Content at x -150, 900 wide, in a 300 wide view at 0 gives 150 / 600 = 0.25. Vertically 0 is the
// bottom and 1 the top. Values leave the 0 to 1 range while the content is past an edge, and
// content that fits the view reads 0.
Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* v = viewport();
    if (!v || !content()) return {};
    Rect view = v->rect();
    Rect b = ContentBoundsInViewport();
    auto n = [](float bMin, float bSize, float vMin, float vSize) {
        float range = bSize - vSize;
        if (range <= 0) return 0.0f;
        return (vMin - bMin) / range;
    };
    return {n(b.x, b.width, view.x, view.width), n(b.y, b.height, view.y, view.height)};
}

// Shifts by the gap between where the content starts and where it should start: with content 900
// wide at 0, a 300 wide view and 0.25 wanted, that is -150. The input is not clamped, and an axis
// whose content fits is left alone.
void ScrollRect::SetNormalizedPosition(Vector2 np) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect view = v->rect();
    Rect b = ContentBoundsInViewport();
    Vector2 pos = c->anchoredPosition();
    if (horizontal && b.width > view.width) pos.x += (view.x - b.x) - np.x * (b.width - view.width);
    if (vertical && b.height > view.height) pos.y += (view.y - b.y) - np.y * (b.height - view.height);
    SetContentPosition(pos);
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 old = c->anchoredPosition();
    if (!horizontal) anchored.x = old.x;
    if (!vertical) anchored.y = old.y;
    // Listeners hear only of real moves, so one that sets the same position again does not start a
    // loop.
    if (anchored == old) return;
    c->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

// Fails only without a viewport or with a zero scale. A point outside the viewport still converts,
// so a drag goes on after the pointer leaves it.
bool ScrollRect::PointerInViewport(const PointerEventData& e, Vector2& local) const {
    RectTransform* v = viewport();
    return v && v->ScreenPointToLocal(e.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press alone stops coasting, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
    Vector2 local;
    if (!PointerInViewport(e, local)) return;
    // The drag starts from the press point, so the threshold's distance is not lost.
    Vector2 pressLocal;
    // The result needs no check: the same viewport mapping has just converted the current pointer
    // position.
    viewport()->ScreenPointToLocal(e.pressPosition, pressLocal);
    _pointerStart = pressLocal;
    _contentStart = content()->anchoredPosition();
    _prevPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != PointerButton::Left || !content()) return;
    Vector2 local;
    if (!PointerInViewport(e, local)) return;
    // Measured from the drag's start rather than the last event, so the resistance applied below
    // does not add up from one event to the next.
    Vector2 pos = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(pos - content()->anchoredPosition());
    if (movementType == MovementType::Clamped) {
        pos += offset;
    } else if (movementType == MovementType::Elastic) {
        // Rubber-band resistance past the edge.
        Rect view = viewport()->rect();
        // The overshoot shown grows ever more slowly and stays below the view's size: 100 units
        // too far in a 300 wide view shows as about 46.
        auto rubber = [](float over, float size) {
            return (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
        };
        if (offset.x != 0) pos.x = pos.x + offset.x - rubber(offset.x, view.width);
        if (offset.y != 0) pos.y = pos.y + offset.y - rubber(offset.y, view.height);
    }
    SetContentPosition(pos);
}

// The velocity is kept, as LateUpdate uses it to coast.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    Vector2 d = e.scrollDelta;
    if (vertical && !horizontal) {
        // A list that scrolls one way takes whichever wheel axis moved more, so a plain vertical
        // wheel also drives a horizontal list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    d.y *= -1;  // wheel up moves the content down
    Vector2 pos = content()->anchoredPosition() + d * (scrollSensitivity * 20.0f);
    // Only clamped lists are held here; an elastic one may overshoot and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content()->anchoredPosition());
    SetContentPosition(pos);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also guards the division by `dt` below.
    if (dt <= 0) return;
    Vector2 pos = c->anchoredPosition();
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // Springs back over about `elasticity` seconds.
                float k = 1.0f - std::exp(-dt * 4.0f / std::fmax(elasticity, 1e-3f));
                // With elasticity 0.1 and a 0.016 s frame, k is about 0.47, so an offset of 100
                // closes by 47. Once less than half a unit would remain, the whole offset is
                // taken, or the spring would creep on without arriving.
                p += std::fabs(o * (1 - k)) < 0.5f ? o : o * k;
                v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, whatever the frame rate: 0.25
                // leaves half after 0.5 s. The cut-off below 1 ends the motion, and with it the
                // change notifications.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    if (_dragging && inertia) {
        Vector2 fresh = (c->anchoredPosition() - _prevPosition) / dt;
        // Blends towards the latest speed, by about a sixth at 60 frames per second, so one jerky
        // frame does not decide the throw and holding still before release lets the speed die
        // down.
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10);
    }
    // Must follow the speed measurement, which needs the previous frame's position.
    _prevPosition = c->anchoredPosition();
}

}  // namespace engine::ui
