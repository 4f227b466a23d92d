#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/NumberText.h"
#include "engine/core/ScriptActions.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;

bool IsModifier(std::string_view key, std::string_view side) {
    return key == std::string("Left") + std::string(side) || key == std::string("Right") + std::string(side);
}

Vector2 ClampLength(Vector2 v) {
    const float m = v.magnitude();
    return m > 1.0f ? v / m : v;
}

}  // namespace

// After the window has pumped its events (order 0), so they count in the frame they arrive.
constexpr int kInputHookOrder = 10;

// The context is kept so that the destructor removes the hook from the context it was added to,
// whichever one is current by then.
Input::Input() : _context(&Context::Current()) {
    _hook = _context->AddFrameHook(FramePhase::Input, kInputHookOrder, [this] { ProcessFrame(); });
}

Input::~Input() {
    _context->RemoveFrameHook(_hook);
    // The stored window pointer is only compared, never followed, because that window may be gone
    // by now.
    if (_window && Window::Get() == _window) Window::Get()->RemoveEventListener(_windowListener);
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
}

Input& Input::Instance() {
    Context& ctx = Context::Current();
    // Must be read before Service creates the input, so that the script actions are registered
    // once per context.
    const bool made = ctx.FindService<Input>() == nullptr;
    Input& input = ctx.Service<Input>();
    if (made) RegisterInputScriptActions();
    return input;
}

// Called every frame because the window may appear after the input or be replaced; while it stays
// the same the call returns early.
void Input::ListenToWindow() {
    Window* w = Window::Get();
    if (!w || w == _window) return;
    _window = w;
    _windowListener = w->AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
}

Vector2 Input::screenSize() const {
    if (_screenSizeSet) return _screenSize;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Input::WindowToPixels(float x, float y) const {
    // Mouse positions are in window points; on HiDPI screens the drawable has more pixels.
    Window* w = Window::Get();
    // The sizes are checked first because they are divisors; without a window the position passes
    // unchanged. In a window 800 points wide with 1600 drawable pixels, x = 100 becomes 200.
    if (w && w->windowWidth() > 0 && w->windowHeight() > 0 && w->drawableWidth() > 0) {
        return {x * static_cast<float>(w->drawableWidth()) / static_cast<float>(w->windowWidth()),
                y * static_cast<float>(w->drawableHeight()) / static_cast<float>(w->windowHeight())};
    }
    return {x, y};
}

bool Input::IsOverUi(Vector2 position) const {
    if (_uiHitTest) return _uiHitTest(position);
    const ui::EventSystem* es = ui::EventSystem::current();
    return es &&
           es->IsPointerOverUi(ui::EventSystem::FromWindowPixels(position.x, position.y, screenSize().y));
}

void Input::Emit(const PointerChange& e) {
    // The UI sees the event first, so listeners asking whether a pointer is over the UI get the
    // answer for this event.
    ForwardToUi(e);
    PointerEvents.Invoke(e);
}

void Input::ForwardToUi(const PointerChange& e) {
    if (!_forwardToUi) return;
    ui::EventSystem* es = ui::EventSystem::current();
    if (!es) return;
    ui::PointerEvent u;
    // The mouse goes under its own pointer id, because its finger id 0 can also belong to a touch.
    u.pointerId = e.mouse ? ui::EventSystem::kMousePointerId : e.fingerId;
    u.position = ui::EventSystem::FromWindowPixels(e.position.x, e.position.y, screenSize().y);
    switch (e.kind) {
        case PointerChange::Kind::Down:
            u.action = ui::PointerEvent::Action::Down;
            break;
        case PointerChange::Kind::Up:
            u.action = ui::PointerEvent::Action::Up;
            break;
        case PointerChange::Kind::Move:
        case PointerChange::Kind::Hover:
            u.action = ui::PointerEvent::Action::Move;
            break;
    }
    es->InjectPointer(u);
}

void Input::HandleEvent(const SDL_Event& e) {
    Raw r{};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            r.kind = e.type == SDL_KEYDOWN ? Raw::Kind::KeyDown : Raw::Kind::KeyUp;
            r.key = KeyNames::FromSdl(e.key.keysym.sym);
            r.repeat = e.key.repeat != 0;
            const Uint16 mod = e.key.keysym.mod;
            r.shift = (mod & KMOD_SHIFT) != 0;
            r.ctrl = (mod & KMOD_CTRL) != 0;
            r.alt = (mod & KMOD_ALT) != 0;
            r.command = (mod & KMOD_GUI) != 0;
            if (r.key.empty()) return;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive twice: as finger events and as synthetic mouse events. Take the fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            r.kind = e.type == SDL_MOUSEBUTTONDOWN ? Raw::Kind::PointerDown : Raw::Kind::PointerUp;
            r.finger = 0;
            r.mouse = true;
            r.position = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            r.position = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            r.kind = (e.motion.state & SDL_BUTTON_LMASK) ? Raw::Kind::PointerMove : Raw::Kind::Hover;
            r.finger = 0;
            r.mouse = true;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            r.kind = Raw::Kind::Wheel;
            // SDL reports a flipped wheel with its sign reversed; multiplying by -1 turns it back.
            r.value =
                static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse events echoed as touches (an SDL hint) would count the mouse twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a touch-down may claim an index. A move or lift from a finger that has none
            // gives -1 and is dropped.
            const int finger = FingerIndex(static_cast<long long>(e.tfinger.fingerId), down);
            if (finger < 0) return;
            r.kind = down ? Raw::Kind::PointerDown
                          : (e.type == SDL_FINGERUP ? Raw::Kind::PointerUp : Raw::Kind::PointerMove);
            r.finger = finger;
            const Vector2 size = screenSize();
            // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920 by 1080
            // screen becomes (960, 270).
            r.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
            if (e.type == SDL_FINGERUP) _fingerIds.erase(static_cast<long long>(e.tfinger.fingerId));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Controller buttons are keys with "Pad" names, so every key reader takes them alike.
            r.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? Raw::Kind::KeyDown : Raw::Kind::KeyUp;
            r.key = KeyNames::FromSdlControllerButton(e.cbutton.button);
            if (r.key.empty()) return;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
            ControllerEvent(e);
            return;
        default:
            return;
    }
    _queue.push_back(std::move(r));
}

// Maps SDL's finger ids to small indices that stay fixed while the finger is down. With fingers at
// 0 and 1, lifting the first frees 0 for the next finger, while the other keeps 1.
int Input::FingerIndex(long long sdlFinger, bool create) {
    auto it = _fingerIds.find(sdlFinger);
    if (it != _fingerIds.end()) return it->second;
    if (!create) return -1;
    // Fingers take the smallest index not in use; the mouse is finger 0 when no finger is down.
    for (int i = 0;; ++i) {
        const bool used =
            std::any_of(_fingerIds.begin(), _fingerIds.end(), [i](auto& p) { return p.second == i; });
        if (!used) {
            _fingerIds[sdlFinger] = i;
            return i;
        }
    }
}

void Input::ControllerEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            // On arrival SDL's which is a device index, but on removal it is an instance id, so
            // the map is keyed by instance id to find the controller again.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            _controllers[id] = c;
            Log::Info("game controller connected: {}",
                      SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = _controllers.find(e.cdevice.which);
        if (it != _controllers.end()) {
            SDL_GameControllerClose(it->second);
            _controllers.erase(it);
        }
        // With the last controller gone no axis event would bring the stick back to rest, so it is
        // reset here.
        if (_controllers.empty()) _controllerStick = {};
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _controllerStick.x = v;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _controllerStick.y = -v;  // SDL's y points down
    }
}

// Drives only the first controller in _controllers. A strength of 0.5 gives level 32767 for both
// motors; false means no controller is connected or SDL reported a failure.
bool Input::Rumble(float strength, int milliseconds) {
    if (_controllers.empty()) return false;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    return SDL_GameControllerRumble(_controllers.begin()->second, level, level,
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

// The key takes effect in the next ProcessFrame, or in the running one if a handler calls this
// while the queue is being played. Apply turns the name into its canonical form.
void Input::KeyDown(std::string_view key, bool repeat) {
    Raw r{};
    r.kind = Raw::Kind::KeyDown;
    r.key = std::string(key);
    r.repeat = repeat;
    _queue.push_back(std::move(r));
}

void Input::KeyUp(std::string_view key) {
    Raw r{};
    r.kind = Raw::Kind::KeyUp;
    r.key = std::string(key);
    _queue.push_back(std::move(r));
}

// Relies on KeyDown having just put its entry at the back of the queue. The key is down for one
// frame: GetKeyDown sees it in the frame that plays the entry and GetKeyUp in the next.
void Input::PressKey(std::string_view key) {
    KeyDown(key);
    _queue.back().releaseNextFrame = true;
}

// The values follow the order of Raw's fields: kind, key, repeat, finger, position. A change to
// that order must be carried over to these calls.
void Input::PointerDown(int fingerId, Vector2 position) {
    _queue.push_back(Raw{Raw::Kind::PointerDown, {}, false, fingerId, position});
}
void Input::PointerMove(int fingerId, Vector2 position) {
    _queue.push_back(Raw{Raw::Kind::PointerMove, {}, false, fingerId, position});
}
void Input::PointerUp(int fingerId, Vector2 position) {
    _queue.push_back(Raw{Raw::Kind::PointerUp, {}, false, fingerId, position});
}
void Input::MouseMove(Vector2 position) {
    _queue.push_back(Raw{Raw::Kind::Hover, {}, false, 0, position});
}
void Input::MouseWheel(float delta) {
    Raw r{};
    r.kind = Raw::Kind::Wheel;
    r.value = delta;
    _queue.push_back(r);
}

// Passing no value clears the script's stick. A deflection is cut to length 1, so (1, 1) is stored
// as about (0.71, 0.71).
void Input::SetScriptJoystick(std::optional<Vector2> deflection) {
    _scriptJoystick = deflection ? std::optional<Vector2>(ClampLength(*deflection)) : std::nullopt;
}

void Input::SetControllerStick(Vector2 stick) {
    _controllerStick = stick;
}

void Input::ProcessFrame() {
    ListenToWindow();
    _down.clear();
    _up.clear();
    _wheel = 0.0f;
    // Ended touches stay in the list for the rest of the frame in which they lifted, so that
    // pollers can see the Ended phase.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Keys pressed by the script last frame go up now, before this frame's events.
    std::vector<std::string> release;
    // Swapping empties the member first, so presses applied below are collected for the next frame
    // and not released in this one.
    release.swap(_releaseNextFrame);
    for (const auto& key : release) {
        Raw r{};
        r.kind = Raw::Kind::KeyUp;
        r.key = key;
        Apply(r);
    }
    while (!_queue.empty()) {
        // Taken off the queue before Apply, as handlers may queue more input; such input is still
        // played in this loop.
        Raw r = std::move(_queue.front());
        _queue.pop_front();
        Apply(r);
    }
}

void Input::Apply(const Raw& raw) {
    switch (raw.kind) {
        case Raw::Kind::KeyDown:
        case Raw::Kind::KeyUp: {
            std::string key = KeyNames::Canonical(raw.key);
            // A name that Canonical does not know is kept as given; the getters use the same
            // fallback, so both sides look up the same string.
            if (key.empty()) key = raw.key;
            const bool down = raw.kind == Raw::Kind::KeyDown;
            if (down) {
                if (raw.releaseNextFrame) _releaseNextFrame.push_back(key);
                // An auto-repeat finds the key already held: it raises KeyEvents again but is no
                // new GetKeyDown.
                if (_held.insert(key).second) _down.insert(key);
            } else {
                if (_held.erase(key) == 0) return;  // an up without a down (focus changes) is dropped
                _up.insert(key);
            }
            KeyEvent k;
            k.key = key;
            k.down = down;
            k.repeat = raw.repeat;
            // The flags combine what SDL reported with the keys held here, so an injected key that
            // follows a held LeftShift also carries shift. A modifier's own press already counts
            // itself, since _held is updated first.
            auto held = [this](std::string_view side) {
                return std::any_of(_held.begin(), _held.end(),
                                   [side](const std::string& h) { return IsModifier(h, side); });
            };
            k.shift = raw.shift || held("Shift");
            k.ctrl = raw.ctrl || held("Control");
            k.alt = raw.alt || held("Alt");
            k.command = raw.command || held("Command");
            KeyEvents.Invoke(k);
            return;
        }
        case Raw::Kind::PointerDown: {
            if (FindTouch(raw.finger)) return;  // already down: a duplicate report
            Touch t;
            t.fingerId = raw.finger;
            t.position = raw.position;
            t.phase = TouchPhase::Began;
            t.startTime = Time::unscaledTime();
            t.mouse = raw.mouse;
            _touches.push_back(t);
            if (raw.finger == 0) _mousePosition = raw.position;
            Emit({PointerChange::Kind::Down, raw.finger, raw.position, raw.mouse});
            return;
        }
        case Raw::Kind::PointerMove:
        case Raw::Kind::PointerUp: {
            auto it = std::find_if(_touches.begin(), _touches.end(),
                                   [&](const Touch& t) { return t.fingerId == raw.finger; });
            if (raw.finger == 0) _mousePosition = raw.position;
            if (it == _touches.end() || it->phase == TouchPhase::Ended) return;
            // Moves within one frame add up: from 100 to 110 and then 125 gives a delta of 10 + 15
            // = 25.
            it->deltaPosition += raw.position - it->position;
            it->position = raw.position;
            const bool up = raw.kind == Raw::Kind::PointerUp;
            if (up) {
                // A touch that goes down and up in one frame shows pollers only Ended, while
                // PointerEvents still carries both changes. A move in the first frame leaves Began
                // in place.
                it->phase = TouchPhase::Ended;
            } else if (it->phase != TouchPhase::Began) {
                it->phase = TouchPhase::Moved;
            }
            Emit({up ? PointerChange::Kind::Up : PointerChange::Kind::Move, raw.finger, raw.position,
                  raw.mouse});
            return;
        }
        case Raw::Kind::Hover:
            _mousePosition = raw.position;
            Emit({PointerChange::Kind::Hover, 0, raw.position, true});
            return;
        case Raw::Kind::Wheel:
            // Wheel events in one frame add up for GetAxis, while the UI gets each one separately.
            // The wheel is not sent through PointerEvents.
            _wheel += raw.value;
            if (_forwardToUi) {
                if (ui::EventSystem* es = ui::EventSystem::current()) {
                    ui::PointerEvent u;
                    u.pointerId = ui::EventSystem::kMousePointerId;
                    u.action = ui::PointerEvent::Action::Scroll;
                    u.position =
                        ui::EventSystem::FromWindowPixels(_mousePosition.x, _mousePosition.y, screenSize().y);
                    u.scroll = {0.0f, raw.value};
                    es->InjectPointer(u);
                }
            }
            return;
    }
}

// Also finds a touch that ended this frame. The pointer leads into _touches, so it must not be
// kept until the next ProcessFrame.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : _touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// GetKey reads the held state; GetKeyDown and GetKeyUp read sets that last until the next
// ProcessFrame, so both can be true for a key tapped within one frame.
bool Input::GetKey(std::string_view key) const {
    const std::string k = KeyNames::Canonical(key);
    return _held.find(k.empty() ? std::string(key) : k) != _held.end();
}
bool Input::GetKeyDown(std::string_view key) const {
    const std::string k = KeyNames::Canonical(key);
    return _down.find(k.empty() ? std::string(key) : k) != _down.end();
}
bool Input::GetKeyUp(std::string_view key) const {
    const std::string k = KeyNames::Canonical(key);
    return _up.find(k.empty() ? std::string(key) : k) != _up.end();
}

float Input::GetAxis(std::string_view name) const {
    return name == "Mouse ScrollWheel" ? _wheel : 0.0f;
}

Vector2 Input::KeyboardStick() const {
    auto held = [this](const char* a, const char* b) { return _held.count(a) != 0 || _held.count(b) != 0; };
    // Opposite keys cancel out. Two keys at right angles give (1, 1), which normalising brings to
    // about (0.71, 0.71), so a diagonal is no longer than a straight push.
    Vector2 v{(held("RightArrow", "D") ? 1.0f : 0.0f) - (held("LeftArrow", "A") ? 1.0f : 0.0f),
              (held("UpArrow", "W") ? 1.0f : 0.0f) - (held("DownArrow", "S") ? 1.0f : 0.0f)};
    return v.normalized();
}

Vector2 Input::ControllerStick() const {
    const float m = _controllerStick.magnitude();
    // This return also keeps a centred stick from dividing by zero below.
    if (m < kStickDeadZone) return {};
    // Rescale past the dead zone so a small push gives a small deflection.
    const float scaled = std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
    // With a push of (0.6, 0) the length 0.6 rescales to (0.6 - 0.2) / 0.8 = 0.5, giving (0.5, 0).
    return _controllerStick / m * scaled;
}

namespace {
/// The finger id of the script's touches, far above the ids of real fingers and the mouse.
constexpr int kScriptFinger = 1000;
}  // namespace

void RegisterInputScriptActions() {
    auto& actions = Context::Current().Service<ScriptActions>();
    actions.Set("joystick", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "joystick needs X and Y";
        float v[2];
        for (int i = 0; i < 2; ++i) {
            const std::string& a = args[static_cast<std::size_t>(i)];
            auto [p, ec] = engine::FromChars(a.data(), a.data() + a.size(), v[i]);
            if (ec != std::errc() || p != a.data() + a.size() || !std::isfinite(v[i]) || v[i] < -1.0f ||
                v[i] > 1.0f) {
                return "joystick deflection '" + a + "' is not a number in [-1, 1]";
            }
        }
        Input::Instance().SetScriptJoystick(Vector2{v[0], v[1]});
        return {};
    });
    actions.Set("release", [](const std::vector<std::string>&) -> std::string {
        Input::Instance().SetScriptJoystick(std::nullopt);
        return {};
    });
    actions.Set("pointer", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 3) return "pointer needs down, move or up, and X and Y";
        float v[2];
        for (int i = 0; i < 2; ++i) {
            const std::string& a = args[static_cast<std::size_t>(i) + 1];
            auto [p, ec] = engine::FromChars(a.data(), a.data() + a.size(), v[i]);
            if (ec != std::errc() || p != a.data() + a.size() || !std::isfinite(v[i]))
                return "pointer position '" + a + "' is not a number of pixels";
        }
        const Vector2 at{v[0], v[1]};
        if (args[0] == "down") {
            Input::Instance().PointerDown(0, at);
        } else if (args[0] == "move") {
            Input::Instance().PointerMove(0, at);
        } else if (args[0] == "up") {
            Input::Instance().PointerUp(0, at);
        } else {
            return "pointer needs down, move or up";
        }
        return {};
    });
    // A finger of the script's own: "touch X Y" puts it down at (or drags it to) that point,
    // given as fractions of the screen (x right, y down); "untouch" lifts it.
    auto touch = std::make_shared<std::optional<Vector2>>();
    actions.Set("touch", [touch](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "touch needs X and Y";
        float v[2];
        for (int i = 0; i < 2; ++i) {
            const std::string& a = args[static_cast<std::size_t>(i)];
            auto [p, ec] = engine::FromChars(a.data(), a.data() + a.size(), v[i]);
            if (ec != std::errc() || p != a.data() + a.size() || !std::isfinite(v[i]) || v[i] < 0.0f ||
                v[i] > 1.0f) {
                return "touch position '" + a + "' is not a number in [0, 1]";
            }
        }
        Input& input = Input::Instance();
        const Vector2 s = input.screenSize();
        const Vector2 at{v[0] * s.x, v[1] * s.y};
        if (*touch) {
            input.PointerMove(kScriptFinger, at);
        } else {
            input.PointerDown(kScriptFinger, at);
        }
        *touch = at;
        return {};
    });
    actions.Set("untouch", [touch](const std::vector<std::string>&) -> std::string {
        if (*touch) Input::Instance().PointerUp(kScriptFinger, **touch);
        touch->reset();
        return {};
    });
    actions.Set("key", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "key needs a key name";
        const std::string key = KeyNames::Canonical(args[0]);
        if (key.empty()) return "unknown key '" + args[0] + "'";
        Input::Instance().PressKey(key);
        return {};
    });
    actions.Set("button", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "button needs a controller button name";
        const std::string key = KeyNames::ControllerButton(args[0]);
        if (key.empty()) return "unknown controller button '" + args[0] + "'";
        Input::Instance().PressKey(key);
        return {};
    });
}

}  // namespace engine
