/*
 * Turns the input's pointer changes into finger, tap, drag, two-finger and hover events, and the
 * passing of time into long presses. OnPointer keeps one record per accepted finger, keyed by
 * finger id, and Move and Up act only on fingers that have a record. Update checks the same
 * records against the clock, so its caller must pass the unscaled time that OnPointer stamps on
 * touch-down. The touch filter and the UI mode are services of the current context, shared by its
 * recogniser sets.
 */
#include "engine/input/GestureRecognizers.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
/// The global touch filter of one run.
struct GlobalTouchFilter {
    GestureRecognizers::TouchFilter filter;
};
/// The UI-compatibility mode of one run.
struct UiCompatibilityMode {
    bool on = true;
};
}  // namespace

void GestureRecognizers::SetUiCompatibility(bool on) {
    Context::Current().Service<UiCompatibilityMode>().on = on;
}

bool GestureRecognizers::UiCompatibility() {
    if (!Context::HasCurrent()) return true;
    const auto* mode = Context::Current().FindService<UiCompatibilityMode>();
    return !mode || mode->on;
}

void GestureRecognizers::SetGlobalTouchFilter(TouchFilter filter) {
    Context::Current().Service<GlobalTouchFilter>().filter = std::move(filter);
}

// Needs a current context. A filter that was never set and one set to an empty function both let
// the finger through.
bool GestureRecognizers::GlobalFilterAccepts(int fingerIndex, Vector2 position) {
    const auto* g = Context::Current().FindService<GlobalTouchFilter>();
    return !g || !g->filter || g->filter(fingerIndex, position);
}

GestureRecognizers::GestureRecognizers(Input& input) : _input(input) {
    _input.PointerEvents.Add({this, &GestureRecognizers::OnPointer});
}

// The delegate built here equals the one added in the constructor, as both hold the same object
// and member function. The input must still exist at this point.
GestureRecognizers::~GestureRecognizers() {
    _input.PointerEvents.Remove({this, &GestureRecognizers::OnPointer});
}

float GestureRecognizers::Tolerance(float fraction) const {
    const Vector2 s = _input.screenSize();
    return fraction * std::min(s.x, s.y);
}

void GestureRecognizers::OnPointer(const PointerChange& e) {
    const float now = Time::unscaledTime();
    switch (e.kind) {
        case PointerChange::Kind::Down: {
            // A finger refused here gets no record, so its later moves and lift are ignored too.
            if (!GlobalFilterAccepts(e.fingerId, e.position)) return;
            if (!UiCompatibility() && _input.IsOverUi(e.position)) return;
            Finger f;
            f.start = f.position = e.position;
            f.downTime = now;
            f.selection = Select(e.position);
            _fingers[e.fingerId] = f;
            FingerDown.Invoke({e.fingerId, e.position, f.selection.Get()});
            // One-finger drags are exclusive: a second finger ends them.
            if (_fingers.size() == 2) {
                // A finger stopped here keeps its original start, so once it is alone again its
                // next move can start a new drag measured from there.
                for (auto& [index, other] : _fingers) {
                    if (!other.dragging) continue;
                    other.dragging = false;
                    --_drags;
                    Drag.Invoke({GestureState::Ended, index, other.start, other.position,
                                 other.position - other.start, other.selection.Get()});
                }
            }
            return;
        }
        case PointerChange::Kind::Move: {
            auto it = _fingers.find(e.fingerId);
            if (it == _fingers.end()) return;
            Finger& f = it->second;
            f.position = e.position;
            const float dist = Vector2::Distance(f.start, f.position);
            if (dist > Tolerance(settings.tapMoveTolerance)) f.moved = true;
            if (dist > Tolerance(settings.longPressMoveTolerance) && !f.longPressDone)
                f.longPressFailed = true;
            if (_fingers.size() == 1) {
                // Strictly greater, so a tolerance of 0 starts the drag on the first real
                // movement.
                if (!f.dragging && dist > Tolerance(settings.dragMoveTolerance) &&
                    _drags < settings.maxDrags) {
                    f.dragging = true;
                    ++_drags;
                    Drag.Invoke({GestureState::Started, e.fingerId, f.start, f.position, f.position - f.start,
                                 f.selection.Get()});
                } else if (f.dragging) {
                    Drag.Invoke({GestureState::InProgress, e.fingerId, f.start, f.position,
                                 f.position - f.start, f.selection.Get()});
                }
            }
            if (_fingers.size() == 2) UpdateTwoFinger(false);
            return;
        }
        case PointerChange::Kind::Up: {
            auto it = _fingers.find(e.fingerId);
            if (it == _fingers.end()) return;
            // A copy, because the record is erased before the handlers below run and the tap test
            // must see only the fingers left.
            Finger f = it->second;
            f.position = e.position;
            if (_fingers.size() == 2) UpdateTwoFinger(true);
            _fingers.erase(it);
            if (f.dragging) {
                --_drags;
                Drag.Invoke({GestureState::Ended, e.fingerId, f.start, f.position, f.position - f.start,
                             f.selection.Get()});
            }
            // FingerUp reports what lies under the lift point, while Tap reports the object found
            // on touch-down.
            FingerUp.Invoke({e.fingerId, e.position, Select(e.position)});
            const bool quick = settings.tapMaxDuration <= 0.0f || now - f.downTime <= settings.tapMaxDuration;
            if (!f.moved && quick && _fingers.empty())
                Tap.Invoke({e.fingerId, e.position, f.selection.Get()});
            return;
        }
        case PointerChange::Kind::Hover: {
            if (!_fingers.empty()) return;
            GameObject* now_ = Select(e.position);
            if (_hovering && _hovered == now_) return;
            // The old object's Exit goes out before the new one's Enter; moving onto empty space
            // gives an Exit alone.
            if (_hovering && _hovered) Hover.Invoke({GestureHoverPhase::Exit, e.position, _hovered.Get()});
            _hovered = Ref<GameObject>(now_);
            _hovering = true;
            if (now_) Hover.Invoke({GestureHoverPhase::Enter, e.position, now_});
            return;
        }
    }
}

// Needs exactly two records in _fingers. Starts at (100, 100) and (300, 100) have their centre at
// (200, 100); moving the second finger to (340, 100) shifts it to (220, 100), a total move of (20,
// 0). A symmetric pinch leaves the centre in place and so starts no drag.
void GestureRecognizers::UpdateTwoFinger(bool ending) {
    auto a = _fingers.begin();
    auto b = std::next(a);
    const Vector2 centre = (a->second.position + b->second.position) * 0.5f;
    if (!_twoActive) {
        if (ending) return;
        const Vector2 startCentre = (a->second.start + b->second.start) * 0.5f;
        if (Vector2::Distance(startCentre, centre) <= Tolerance(settings.twoFingerMoveTolerance) &&
            settings.twoFingerMoveTolerance > 0.0f) {
            return;
        }
        if (Vector2::Distance(startCentre, centre) == 0.0f) return;  // both down, not moved yet
        _twoActive = true;
        _twoStart = startCentre;
        TwoFingerDrag.Invoke(
            {GestureState::Started, a->first, _twoStart, centre, centre - _twoStart, nullptr});
        return;
    }
    if (ending) {
        _twoActive = false;
        TwoFingerDrag.Invoke({GestureState::Ended, a->first, _twoStart, centre, centre - _twoStart, nullptr});
        return;
    }
    TwoFingerDrag.Invoke(
        {GestureState::InProgress, a->first, _twoStart, centre, centre - _twoStart, nullptr});
}

void GestureRecognizers::Update(float unscaledTime) {
    for (auto& [index, f] : _fingers) {
        if (f.longPressDone || f.longPressFailed) continue;
        const float held = unscaledTime - f.downTime;
        if (held >= settings.longPressDuration) {
            f.longPressDone = true;
            LongPress.Invoke({f.position, f.selection.Get(), held});
        }
    }
}

}  // namespace engine
