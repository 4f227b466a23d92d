#include "SessionRecorder.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace loopsnake {

SessionRecorder::SessionRecorder(engine::Context& context, std::vector<std::string> header)
    : _context(context), _lines(std::move(header)) {
    for (auto& line : _lines) line = "# " + line;
    // Before the input's own hook (order 10), so a click in this frame's events is heard.
    _hooks.push_back(context.AddFrameHook(engine::FramePhase::Input, 5, [this] { BeforeInput(); }));
    _hooks.push_back(context.AddFrameHook(engine::FramePhase::Update, 1000, [this] { AfterUpdate(); }));
    _hooks.push_back(context.AddFrameHook(engine::FramePhase::EndOfFrame, 1000, [this] { AtEndOfFrame(); }));
    _connections += engine::Input::Instance().KeyEvents.Connect({this, &SessionRecorder::OnKey});
    _connections += engine::Input::Instance().PointerEvents.Connect({this, &SessionRecorder::OnPointer});
    _connections += context.PauseNotified.Connect({this, &SessionRecorder::OnPause});
    BeforeInput();
}

SessionRecorder::~SessionRecorder() {
    for (auto id : _hooks) _context.RemoveFrameHook(id);
}

double SessionRecorder::ActionTime() const {
    return (_endBefore + _lastEnd) / 2.0;
}

void SessionRecorder::Add(const std::string& action) {
    _lines.push_back(fmt::format("{:.6f} {}", ActionTime(), action));
}

void SessionRecorder::BeforeInput() {
    // The UI's event system may be replaced (a scene rebuilt); follow the current one.
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    if (es == _eventSystem && _eventSystemObject) return;
    _eventSystem = es;
    _eventSystemObject = es ? &es->gameObject() : nullptr;
    _clicks = es ? es->Clicking.Connect({this, &SessionRecorder::OnClick}) : engine::ScopedConnection{};
}

void SessionRecorder::AfterUpdate() {
    // The deflection every joystick listener heard this frame; a hidden stick reports none.
    engine::Vector2 d;
    if (auto* stick = _context.scene().FindObjectOfType<engine::Joystick>(); stick && stick->enabled())
        d = stick->deflection();
    if (d.x == _deflection.x && d.y == _deflection.y) return;
    _deflection = d;
    // Shortest round-trip text: the replay reads back the very same floats.
    Add(d.sqrMagnitude() == 0.0f ? std::string("release") : fmt::format("joystick {} {}", d.x, d.y));
}

void SessionRecorder::AtEndOfFrame() {
    _endBefore = _lastEnd;
    _lastEnd = _context.time().unscaledTime;
    BeforeInput();
}

void SessionRecorder::OnKey(const engine::KeyEvent& e) {
    if (e.down && !e.repeat) Add("key " + e.key);
}

void SessionRecorder::OnClick(engine::GameObject& clicked, int pointerId) {
    // A click ending a raw press comes back from the raw events themselves; a press of the menu
    // focus comes back from its key.
    if (_rawFinger != -2 || pointerId == engine::ui::EventSystem::kFocusPointerId) return;
    const std::string path = _eventSystem ? _eventSystem->ClickPathOf(clicked) : std::string();
    if (path.empty()) {
        engine::Log::Warning("--record: the click on '{}' has no panel path; it is not recorded",
                             clicked.name());
        return;
    }
    Add("click " + path);
}

void SessionRecorder::OnPointer(const engine::PointerChange& e) {
    using Kind = engine::PointerChange::Kind;
    if (e.kind == Kind::Hover) return;
    if (_rawFinger == -2) {
        // The UI has already taken this press (it hears pointers first): a press it would drag
        // cannot be told as a click or a deflection, so its movement is kept as it came.
        if (e.kind != Kind::Down || !_eventSystem) return;
        const auto* p =
            _eventSystem->pointer(e.mouse ? engine::ui::EventSystem::kMousePointerId : e.fingerId);
        if (!p || !p->pointerDrag) return;
        _rawFinger = e.fingerId;
        _rawMouse = e.mouse;
    } else if (e.fingerId != _rawFinger || e.mouse != _rawMouse) {
        return;
    }
    const char* what = e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up";
    Add(fmt::format("pointer {} {} {}", what, e.position.x, e.position.y));
    if (e.kind == Kind::Up) _rawFinger = -2;
}

void SessionRecorder::OnPause(bool paused) {
    Add(paused ? "pause" : "resume");
}

std::string SessionRecorder::Text() const {
    std::string text;
    for (const auto& line : _lines) text += line + "\n";
    text += fmt::format("{:.6f} quit\n", ActionTime());
    return text;
}

bool SessionRecorder::Write(const std::filesystem::path& file, std::string& error) const {
    engine::PosixFileSystem files;
    if (auto written = engine::AtomicFile::Write(files, file, Text()); !written) {
        error = fmt::format("--record: {}", written.Describe());
        return false;
    }
    return true;
}

}  // namespace loopsnake
