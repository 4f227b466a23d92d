#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Input;
struct PointerChange;

/// Recognition state of a continuous gesture.
enum class GestureState { Ready, Started, InProgress, Failed, Ended, Recognized };
/// Hover phase of the mouse over a scene object.
enum class GestureHoverPhase { None, Enter, Exit };

/// A finger going down or up. `selection` is the scene object under it (or null); it is valid
/// only during the callback.
struct FingerGesture {
    int fingerIndex = 0;
    Vector2 position;
    GameObject* selection = nullptr;
};
struct TapGesture {
    int fingerIndex = 0;
    Vector2 position;
    GameObject* selection = nullptr;
};
/// A one- or two-finger drag: positions are the finger's (or the two fingers' centre).
struct DragGesture {
    GestureState state = GestureState::Started;
    int fingerIndex = 0;
    Vector2 startPosition;
    Vector2 position;
    Vector2 totalMove;
    GameObject* selection = nullptr;
};
struct LongPressGesture {
    Vector2 position;
    GameObject* selection = nullptr;
    /// Seconds since the finger went down.
    float elapsedTime = 0.0f;
};
struct HoverGesture {
    GestureHoverPhase phase = GestureHoverPhase::None;
    Vector2 position;
    GameObject* selection = nullptr;
};

/// Our touch-gesture recognisers over the input's pointer stream: finger down/up, tap, one-finger
/// drag (exclusive: only while a single finger is down; `maxDrags` caps simultaneous ones),
/// two-finger drag of the fingers' centre, long press and mouse hover. A
/// global touch filter decides per finger whether a touch is processed at all; a raycaster
/// names the scene object under a point. Tolerances are fractions of the screen's shorter side.
class GestureRecognizers {
public:
    struct Settings {
        float tapMoveTolerance = 0.02f;
        /// Longest tap in seconds; 0 = no limit.
        float tapMaxDuration = 0.0f;
        float dragMoveTolerance = 0.0f;
        int maxDrags = 2;
        float twoFingerMoveTolerance = 0.0f;
        float longPressDuration = 0.1f;
        float longPressMoveTolerance = 0.0f;
    };
    using TouchFilter = std::function<bool(int fingerIndex, Vector2 position)>;
    using Raycaster = std::function<GameObject*(Vector2 position)>;

    explicit GestureRecognizers(Input& input);
    ~GestureRecognizers();
    GestureRecognizers(const GestureRecognizers&) = delete;
    GestureRecognizers& operator=(const GestureRecognizers&) = delete;

    Settings settings;
    /// Installs the run's global touch filter, asked by every recogniser (and the wheel) per finger.
    static void SetGlobalTouchFilter(TouchFilter filter);
    /// Whether the global filter lets this finger through (true without a filter).
    static bool GlobalFilterAccepts(int fingerIndex, Vector2 position);
    /// The run's UI-compatibility mode (on until set): off, a finger that goes down over a UI
    /// element is ignored by the recognisers until it lifts. It is a mode of its own, so switching
    /// it leaves an installed global filter in place.
    static void SetUiCompatibility(bool on);
    static bool UiCompatibility();
    void SetRaycaster(Raycaster raycaster) { _raycaster = std::move(raycaster); }

    /// Timed recognition (long press); call once a frame after the input phase.
    void Update(float unscaledTime);

    Event<const FingerGesture&> FingerDown;
    Event<const FingerGesture&> FingerUp;
    Event<const TapGesture&> Tap;
    Event<const DragGesture&> Drag;
    Event<const DragGesture&> TwoFingerDrag;
    Event<const LongPressGesture&> LongPress;
    Event<const HoverGesture&> Hover;

private:
    struct Finger {
        Vector2 start;
        Vector2 position;
        float downTime = 0.0f;
        bool moved = false;  // beyond the tap tolerance
        bool longPressDone = false;
        bool longPressFailed = false;
        bool dragging = false;
        Ref<GameObject> selection;  // the object may go while the finger is down
    };
    void OnPointer(const PointerChange& e);
    float Tolerance(float fraction) const;
    GameObject* Select(Vector2 p) const { return _raycaster ? _raycaster(p) : nullptr; }
    void UpdateTwoFinger(bool ending);

    Input& _input;
    std::map<int, Finger> _fingers;
    Raycaster _raycaster;
    int _drags = 0;
    bool _twoActive = false;
    Vector2 _twoStart;
    Ref<GameObject> _hovered;
    bool _hovering = false;
};

}  // namespace engine
