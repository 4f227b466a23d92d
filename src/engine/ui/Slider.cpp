/*
 * Maps a value in a range to the anchors of the fill and handle, and maps a pointer position back
 * to a value. Changes of value or bounds pass through Set, which caps, rounds, stores, lays out
 * and then notifies, in that order. A press or drag goes through SetFromPointer and
 * SetNormalizedValue into the same path, so both directions share one scale from 0 to 1.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

namespace {
RectTransform* ResolveRect(const Transform& self, const std::string& path, Ref<RectTransform>& cache) {
    // While the cache is empty the path is looked up again on each call, so a child added later is
    // still found.
    if (!cache && !path.empty()) {
        if (Transform* t = self.Find(path)) cache = AsRect(*t);
    }
    return cache.Get();
}
}  // namespace

RectTransform* Slider::fillRect() const {
    return ResolveRect(transform(), fillRectPath, _fill);
}
RectTransform* Slider::handleRect() const {
    return ResolveRect(transform(), handleRectPath, _handle);
}

float Slider::normalizedValue() const {
    // Avoids dividing by an empty range. A range with min above max still works: min 10, max 0 and
    // value 7.5 give 0.25.
    if (std::fabs(_max - _min) < 1e-6f) return 0.0f;
    float n = (_value - _min) / (_max - _min);
    return n < 0 ? 0 : (n > 1 ? 1 : n);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(_min + (_max - _min) * n);
}

void Slider::Set(float v, bool notify) {
    float lo = std::fmin(_min, _max), hi = std::fmax(_min, _max);
    float capped = v < lo ? lo : (v > hi ? hi : v);
    if (_wholeNumbers) capped = std::round(capped);
    bool changed = capped != _value;
    _value = capped;
    // Runs even when the value is unchanged, as a new bound moves it: with min 0, value 1 goes
    // from 1.0 to 0.5 of the track when max rises from 1 to 2.
    SetLayout();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetLayout() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = fillRect()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // With n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps
        // its anchors.
        Vector2 nmin = reversed ? setAxis(amin, 1 - n) : setAxis(amin, 0);
        Vector2 nmax = reversed ? setAxis(amax, 1) : setAxis(amax, n);
        if (!(nmin == amin)) fill->SetAnchorMin(nmin);
        if (!(nmax == amax)) fill->SetAnchorMax(nmax);
    }
    if (RectTransform* handle = handleRect()) {
        float at = reversed ? 1 - n : n;
        Vector2 amin = setAxis(handle->anchorMin(), at), amax = setAxis(handle->anchorMax(), at);
        if (!(amin == handle->anchorMin())) handle->SetAnchorMin(amin);
        if (!(amax == handle->anchorMax())) handle->SetAnchorMax(amax);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The track is the fill's parent (or the handle's, or the slider itself).
    RectTransform* track = nullptr;
    if (RectTransform* f = fillRect()) track = f->parentRectTransform();
    if (!track) {
        if (RectTransform* h = handleRect()) track = h->parentRectTransform();
    }
    if (!track) track = AsRect(transform());
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocal(e.position, local)) return;
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    // With r.x = -100, a width of 200 and local.x = 50, n is 0.75, which a reversed slider turns
    // into 0.25.
    float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e);
}

}  // namespace engine::ui
