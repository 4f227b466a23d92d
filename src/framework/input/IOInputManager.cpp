/*
 * Creates the input object, binds the executors to it, and forwards handler changes and on/off
 * switches to them. The constructor only binds; starting is left to GestureEnabled and
 * KeyboardEnabled.
 */
#include "framework/input/IOInputManager.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/scene/Scene.h"

namespace NorkCore {

IOInputManager::IOInputManager(std::shared_ptr<IGestureExecutor> gestureExecutor,
                               std::shared_ptr<IKeyboardExecutor> keyboardExecutor)
    : _gestureExecutor(std::move(gestureExecutor)), _keyboardExecutor(std::move(keyboardExecutor)) {
    // Checked before the scene object is created, so a rejected call leaves no "IOObject" behind,
    // and the gesture methods can use the pointer without testing it.
    if (!_gestureExecutor) throw std::invalid_argument("gestureExecutor");
    engine::GameObject& io = engine::Context::Current().scene().CreateGameObject("IOObject");
    _ioObject = engine::Ref<engine::GameObject>(&io);
    _gestureExecutor->BindTo(io);
    if (_keyboardExecutor) _keyboardExecutor->BindTo(io);
}

void IOInputManager::UpdateGestureHandler(IGestureHandler* handler) {
    _gestureExecutor->UpdateGestureHandler(handler);
}

void IOInputManager::UpdateKeyboardHandler(IkeyboardHandler* handler) {
    if (_keyboardExecutor) _keyboardExecutor->UpdateKeyboardHandler(handler);
}

void IOInputManager::GestureEnabled(bool enabled) {
    if (enabled)
        _gestureExecutor->StartExecutor();
    else
        _gestureExecutor->StopExecutor();
}

void IOInputManager::KeyboardEnabled(bool enabled) {
    // The keyboard executor is optional, so without one the switch has no effect.
    if (!_keyboardExecutor) return;
    if (enabled)
        _keyboardExecutor->StartExecutor();
    else
        _keyboardExecutor->StopExecutor();
}

}  // namespace NorkCore
