#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/events/Connections.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
struct KeyEvent;
struct PointerChange;
namespace ui {
class EventSystem;
}
}  // namespace engine

namespace loopsnake {

/// Writes down what the player did in a session as a script that `--script` plays back: the
/// joystick deflection the game saw (from a finger, the mouse, the keyboard or a controller),
/// clicks on UI elements by their "<panel>/<child path>", presses on UI that drags (a scroll
/// list) as the pointer's raw movement, key presses, the app's pauses and
/// resumes, and the frame the session ended on. Each action is timed so that the replay applies
/// it before the same frame the recorded session applied it in: with fixed 1/60 s frames
/// (`--seed`, or headless) a replay from the same start reaches the same state.
class SessionRecorder {
public:
    /// Starts listening on the context's input; `header` lines go first, as comments.
    SessionRecorder(engine::Context& context, std::vector<std::string> header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// The script so far, ended by a `quit` after the last frame stepped.
    std::string Text() const;
    /// Replaces `file` with the script in one step; false with a one-line error otherwise.
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    void BeforeInput();
    void AfterUpdate();
    void AtEndOfFrame();
    void OnKey(const engine::KeyEvent& e);
    void OnClick(engine::GameObject& clicked, int pointerId);
    void OnPointer(const engine::PointerChange& e);
    void OnPause(bool paused);
    void Add(const std::string& action);
    /// When an action taken now must run in the replay: between the end of the frame before the
    /// one that sees it and the end of the frame before that.
    double ActionTime() const;

    engine::Context& _context;
    std::vector<std::string> _lines;
    std::vector<engine::Context::HookId> _hooks;
    engine::Connections _connections;
    engine::ScopedConnection _clicks;
    engine::Ref<engine::GameObject> _eventSystemObject;
    engine::ui::EventSystem* _eventSystem = nullptr;
    engine::Vector2 _deflection;
    /// The finger (or the mouse) whose press went to a UI element that drags, written down as
    /// raw `pointer` actions until it lifts; -2 when there is none.
    int _rawFinger = -2;
    bool _rawMouse = false;
    /// Real time at the end of the last frame and of the one before it.
    double _lastEnd = 0.0;
    double _endBefore = 0.0;
};

}  // namespace loopsnake
