/*
 * Connects a keyboard recogniser on the input object to one handler. BindTo has to run before
 * StartExecutor, which otherwise does nothing; the handler can be swapped at any time, as it is
 * looked up at each event.
 */
#include "framework/input/PCKeyBoardExecutor.h"

#include "engine/scene/GameObject.h"
#include "framework/input/IkeyboardHandler.h"
#include "framework/input/KeyboardRecognizer.h"

namespace NorkCore {

PCKeyBoardExecutor::~PCKeyBoardExecutor() {
    // The recogniser belongs to the input object, so its subscriptions to this executor must go
    // first.
    StopExecutor();
}

void PCKeyBoardExecutor::BindTo(engine::GameObject& ioObject) {
    _recognizer = engine::Ref<KeyboardRecognizer>(&ioObject.AddComponent<KeyboardRecognizer>());
}

void PCKeyBoardExecutor::StartExecutor() {
    KeyboardRecognizer* r = _recognizer.Get();
    // Keeps a second start from subscribing the callbacks twice.
    if (_started || !r) return;
    r->KeyDownEvent.Add({this, &PCKeyBoardExecutor::OnKeyDown});
    r->KeyUpEvent.Add({this, &PCKeyBoardExecutor::OnKeyUp});
    r->KeyHeldEvent.Add({this, &PCKeyBoardExecutor::OnKeyHeld});
    _started = true;
}

void PCKeyBoardExecutor::StopExecutor() {
    KeyboardRecognizer* r = _recognizer.Get();
    // Reset even when the recogniser is gone, so a new binding can be started.
    _started = false;
    if (!r) return;
    r->KeyDownEvent.Remove({this, &PCKeyBoardExecutor::OnKeyDown});
    r->KeyUpEvent.Remove({this, &PCKeyBoardExecutor::OnKeyUp});
    r->KeyHeldEvent.Remove({this, &PCKeyBoardExecutor::OnKeyHeld});
}

void PCKeyBoardExecutor::OnKeyDown(const KeyboardInfo& info) {
    if (_handler) _handler->OnKeyDown(info);
}
void PCKeyBoardExecutor::OnKeyUp(const KeyboardInfo& info) {
    if (_handler) _handler->OnKeyUp(info);
}
void PCKeyBoardExecutor::OnKeyHeld(const KeyboardInfo& info) {
    if (_handler) _handler->OnKeyHeld(info);
}

}  // namespace NorkCore
