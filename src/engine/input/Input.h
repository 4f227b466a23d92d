#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

/// Phase of a finger (or of the left mouse button, which counts as finger 0) in this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen. Positions are window pixels, origin top left, y down.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// Unscaled time the finger went down.
    float startTime = 0.0f;
    /// The left mouse button rather than a touch.
    bool mouse = false;
};

/// A pointer change, delivered in arrival order during the input phase (the UI event system and
/// the gesture recognisers consume these).
struct PointerChange {
    enum class Kind { Down, Move, Up, Hover };
    Kind kind = Kind::Move;
    int fingerId = 0;  ///< 0 for the mouse
    Vector2 position;
    /// From the mouse rather than a touch screen.
    bool mouse = false;
};

/// A key change as the keyboard reports it; `repeat` marks the system's auto-repeat of a held key.
struct KeyEvent {
    std::string key;  ///< canonical name (KeyNames)
    bool down = true;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool command = false;
};

/// The input devices of a run: keyboard, mouse, touch and game controller from SDL events, or fed
/// directly by tests and the headless script. Raw events are queued as they arrive and applied in
/// the frame's input phase, so everything after it sees one consistent state for the frame.
/// Touches that SDL also reports as synthetic mouse events are taken once, as touches.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The current context's input (made, with its frame hook and script actions, on first use).
    static Input& Instance();

    // ---- feeding ----
    /// Queues an SDL event (hand this to the window's event listener).
    void HandleEvent(const SDL_Event& event);
    /// Screen size in pixels, for touch coordinates (normalised by SDL) and the joystick layout;
    /// without a call, the renderer's screen size.
    void SetScreenSize(Vector2 size) {
        _screenSize = size;
        _screenSizeSet = true;
    }
    Vector2 screenSize() const;
    /// Takes the events of the current context's window (done by itself once a window exists).
    void ListenToWindow();
    void KeyDown(std::string_view key, bool repeat = false);
    void KeyUp(std::string_view key);
    /// Down now and up in the next frame (the script's `key <name>`).
    void PressKey(std::string_view key);
    void PointerDown(int fingerId, Vector2 position);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, Vector2 position);
    /// Mouse movement with no button held.
    void MouseMove(Vector2 position);
    void MouseWheel(float delta);
    /// The script's joystick deflection, held until changed; nullopt (the script's `release`) lets go.
    void SetScriptJoystick(std::optional<Vector2> deflection);
    /// Left-stick deflection in [-1, 1] (y up).
    void SetControllerStick(Vector2 stick);

    // ---- reading ----
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    const Touch* FindTouch(int fingerId) const;
    Vector2 mousePosition() const { return _mousePosition; }
    /// "Mouse ScrollWheel" (this frame's wheel movement); other axes read 0.
    float GetAxis(std::string_view name) const;
    /// Arrow keys and WASD as a deflection (y up), at most length 1.
    Vector2 KeyboardStick() const;
    /// The controller's left stick after its dead zone.
    Vector2 ControllerStick() const;
    std::optional<Vector2> ScriptJoystick() const { return _scriptJoystick; }
    bool ControllerConnected() const { return !_controllers.empty(); }
    /// Rumbles the first connected controller; false when there is none.
    bool Rumble(float strength, int milliseconds);

    /// Replaces the test of whether a point is over a UI element that takes pointer hits (by
    /// default the UI event system's).
    void SetUiHitTest(std::function<bool(Vector2)> test) { _uiHitTest = std::move(test); }
    bool IsOverUi(Vector2 position) const;
    /// Pointer events also go to the UI event system (on unless switched off, e.g. by tests).
    void SetForwardToUi(bool forward) { _forwardToUi = forward; }

    /// Pointer changes in arrival order, raised in the input phase.
    Event<const PointerChange&> PointerEvents;
    /// Key changes in arrival order, raised in the input phase.
    Event<const KeyEvent&> KeyEvents;

    /// Applies the queued events (the input phase; tests may call it directly).
    void ProcessFrame();

private:
    struct Raw {
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Hover, Wheel } kind;
        std::string key;
        bool repeat = false;
        int finger = 0;
        Vector2 position;
        float value = 0.0f;
        bool shift = false, ctrl = false, alt = false, command = false;
        bool releaseNextFrame = false;  // a script press: up in the frame after the down
        bool mouse = false;
    };
    void Apply(const Raw& raw);
    void Emit(const PointerChange& e);
    void ForwardToUi(const PointerChange& e);
    Vector2 WindowToPixels(float x, float y) const;
    void ControllerEvent(const SDL_Event& e);
    int FingerIndex(long long sdlFinger, bool create);

    std::deque<Raw> _queue;
    std::vector<std::string> _releaseNextFrame;
    std::set<std::string, std::less<>> _held, _down, _up;
    std::vector<Touch> _touches;
    Vector2 _mousePosition;
    float _wheel = 0.0f;
    Vector2 _screenSize{540, 960};
    bool _screenSizeSet = false;
    bool _forwardToUi = true;
    void* _window = nullptr;  // the window listened to
    int _windowListener = 0;
    std::optional<Vector2> _scriptJoystick;
    Vector2 _controllerStick;
    std::map<int, _SDL_GameController*> _controllers;
    std::map<long long, int> _fingerIds;  // SDL finger id -> our finger index
    std::function<bool(Vector2)> _uiHitTest;
    Context* _context;
    Context::HookId _hook = 0;
};

/// Installs the script actions `joystick X Y`, `release`, `key <name>` and `button <name>`
/// (a controller button, pressed for one frame) on the run's input.
void RegisterInputScriptActions();

}  // namespace engine
