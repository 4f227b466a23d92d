#pragma once
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/input/IGestureExecutor.h"
#include "framework/input/IKeyboardExecutor.h"

namespace NorkCore {

class IGestureHandler;
class IkeyboardHandler;

/// Owner of the input layer: the "IOObject" scene object, a gesture executor and an optional
/// keyboard executor bound to it. The application root forwards its handler and enable calls here.
class IOInputManager {
public:
    /// Creates "IOObject" and binds both executors to it; a null gesture executor is an argument
    /// error (std::invalid_argument naming "gestureExecutor").
    IOInputManager(std::shared_ptr<IGestureExecutor> gestureExecutor,
                   std::shared_ptr<IKeyboardExecutor> keyboardExecutor = nullptr);

    void UpdateGestureHandler(IGestureHandler* handler);
    /// Only when a keyboard executor exists.
    void UpdateKeyboardHandler(IkeyboardHandler* handler);
    void GestureEnabled(bool enabled);
    void KeyboardEnabled(bool enabled);

    /// The component T of "IOObject", added first when missing (null when the object is gone).
    template <typename T>
    T* BindToIO() {
        engine::GameObject* io = _ioObject.Get();
        if (!io) return nullptr;
        if (T* t = io->GetComponent<T>()) return t;
        return &io->AddComponent<T>();
    }

    engine::GameObject* ioObject() const { return _ioObject.Get(); }
    IGestureExecutor* gestureExecutor() const { return _gestureExecutor.get(); }
    IKeyboardExecutor* keyboardExecutor() const { return _keyboardExecutor.get(); }

private:
    std::shared_ptr<IGestureExecutor> _gestureExecutor;
    std::shared_ptr<IKeyboardExecutor> _keyboardExecutor;
    engine::Ref<engine::GameObject> _ioObject;
};

}  // namespace NorkCore
