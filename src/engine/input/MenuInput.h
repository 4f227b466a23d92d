#pragma once
#include <deque>
#include <functional>

#include "engine/core/Context.h"
#include "engine/events/ScopedConnection.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

/// Drives the UI focus (ui::FocusNavigator) from the keyboard and the game controller: arrows,
/// the d-pad and the left stick move, Tab and Shift+Tab step, Return/Space and A press, Escape and
/// B go back. While the navigator is inactive (the player steers) the arrows are left to the
/// steering and Escape or Start asks for the pause. Runs in the input phase, after the devices.
class MenuInput {
public:
    MenuInput();
    ~MenuInput();
    MenuInput(const MenuInput&) = delete;
    MenuInput& operator=(const MenuInput&) = delete;

    /// The current context's binding (made, with its frame hook, on first use).
    static MenuInput& Instance();

    /// What Escape or the controller's Start does while no menu is driven (the game pauses).
    void SetPauseAction(std::function<void()> action) { _pause = std::move(action); }

    /// Seconds a stick held in one direction waits before repeating, and between repeats.
    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatInterval = 0.2f;

private:
    void OnKey(const KeyEvent& e);
    void Frame();

    std::deque<ui::NavCommand> _queue;
    bool _pauseAsked = false;
    std::function<void()> _pause;
    int _stickDirection = -1;  // the NavCommand the stick holds, -1 for none
    float _stickNext = 0.0f;
    ScopedConnection _keys;
    ScopedConnection _pointers;
    Context* _context;
    Context::HookId _hook = 0;
};

}  // namespace engine
