#pragma once
#include "engine/scene/Ref.h"
#include "framework/input/IKeyboardExecutor.h"
#include "framework/input/KeyboardInfo.h"
#include "framework/input/KeyboardRecognizer.h"

namespace NorkCore {

/// The desktop keyboard executor: a `KeyboardRecognizer` on the input object whose down, up and
/// held notifications go to the current `IkeyboardHandler` while the executor is started.
class PCKeyBoardExecutor : public IKeyboardExecutor {
public:
    ~PCKeyBoardExecutor() override;

    void BindTo(engine::GameObject& ioObject) override;
    void StartExecutor() override;
    void StopExecutor() override;
    /// The handler must stay alive while set; pass null before it goes.
    void UpdateKeyboardHandler(IkeyboardHandler* handler) override { _handler = handler; }

    KeyboardRecognizer* recognizer() const { return _recognizer.Get(); }

private:
    void OnKeyDown(const KeyboardInfo& info);
    void OnKeyUp(const KeyboardInfo& info);
    void OnKeyHeld(const KeyboardInfo& info);

    engine::Ref<KeyboardRecognizer> _recognizer;
    IkeyboardHandler* _handler = nullptr;
    bool _started = false;
};

}  // namespace NorkCore
