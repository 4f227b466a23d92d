#include "engine/input/MenuInput.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/time/Time.h"

namespace engine {

namespace {

using ui::NavCommand;

struct MenuInputSlot {
    std::unique_ptr<MenuInput> instance;
};

/// Half a push: a stick resting slightly off centre does not walk the menu.
constexpr float kStickThreshold = 0.5f;

std::optional<NavCommand> CommandFor(const KeyEvent& e) {
    const std::string& k = e.key;
    if (k == "UpArrow" || k == "PadUp") return NavCommand::Up;
    if (k == "DownArrow" || k == "PadDown") return NavCommand::Down;
    if (k == "LeftArrow" || k == "PadLeft") return NavCommand::Left;
    if (k == "RightArrow" || k == "PadRight") return NavCommand::Right;
    if (k == "Tab") return e.shift ? NavCommand::Previous : NavCommand::Next;
    if (k == "PadRightShoulder") return NavCommand::Next;
    if (k == "PadLeftShoulder") return NavCommand::Previous;
    if (k == "Return" || k == "KeypadEnter" || k == "Space" || k == "PadA") return NavCommand::Submit;
    if (k == "Escape" || k == "PadB") return NavCommand::Cancel;
    return std::nullopt;
}

}  // namespace

MenuInput& MenuInput::Instance() {
    auto& slot = Context::Current().Service<MenuInputSlot>().instance;
    if (!slot) slot = std::make_unique<MenuInput>();
    return *slot;
}

MenuInput::MenuInput() : _context(&Context::Current()) {
    _keys = Input::Instance().KeyEvents.Connect({this, &MenuInput::OnKey});
    _pointers = Input::Instance().PointerEvents.Connect({[](const PointerChange& e) {
        if (e.kind == PointerChange::Kind::Down) ui::FocusNavigator::Get().HideFocus();
    }});
    // After the devices (order 10) so this frame's keys are in.
    _hook = _context->AddFrameHook(FramePhase::Input, 20, [this] { Frame(); });
}

MenuInput::~MenuInput() {
    _context->RemoveFrameHook(_hook);
}

void MenuInput::OnKey(const KeyEvent& e) {
    if (!e.down) return;
    if (!ui::FocusNavigator::Get().IsActive()) {
        if (!e.repeat && (e.key == "Escape" || e.key == "PadStart")) _pauseAsked = true;
        return;
    }
    if (auto c = CommandFor(e)) {
        // A held key's auto-repeat walks a menu; it does not press or go back again.
        if (e.repeat && (*c == NavCommand::Submit || *c == NavCommand::Cancel)) return;
        _queue.push_back(*c);
    }
}

void MenuInput::Frame() {
    ui::FocusNavigator& nav = ui::FocusNavigator::Get();
    if (_pauseAsked) {
        _pauseAsked = false;
        if (!nav.IsActive() && _pause) _pause();
    }
    nav.Refresh();
    if (!nav.IsActive()) {
        _queue.clear();
        _stickDirection = -1;
        return;
    }
    // The left stick acts as a d-pad with its own repeat (SDL repeats keys, not axes).
    const Vector2 stick = Input::Instance().ControllerStick();
    int direction = -1;
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) >= kStickThreshold) {
        direction = static_cast<int>(std::fabs(stick.x) > std::fabs(stick.y)
                                         ? (stick.x > 0 ? NavCommand::Right : NavCommand::Left)
                                         : (stick.y > 0 ? NavCommand::Up : NavCommand::Down));
    }
    const float now = Time::unscaledTime();
    if (direction != _stickDirection) {
        _stickDirection = direction;
        if (direction >= 0) {
            _queue.push_back(static_cast<NavCommand>(direction));
            _stickNext = now + kRepeatDelay;
        }
    } else if (direction >= 0 && now >= _stickNext) {
        _queue.push_back(static_cast<NavCommand>(direction));
        _stickNext = now + kRepeatInterval;
    }
    while (!_queue.empty()) {
        const NavCommand c = _queue.front();
        _queue.pop_front();
        nav.Execute(c);
        // A press changes what is open only in the frames that follow; later commands of this
        // frame act on what is there now.
    }
}

}  // namespace engine
