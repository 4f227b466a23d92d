/*
 * Tracks the held keys from the input's key events and uses that list to tell a first press from
 * an auto-repeat.
 */
#include "framework/input/KeyboardRecognizer.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace NorkCore {

void KeyboardRecognizer::OnEnable() {
    if (_subscribed) return;
    engine::Input::Instance().KeyEvents.Add({this, &KeyboardRecognizer::HandleKey});
    _subscribed = true;
}

void KeyboardRecognizer::OnDisable() {
    if (!_subscribed) return;
    engine::Input::Instance().KeyEvents.Remove({this, &KeyboardRecognizer::HandleKey});
    _subscribed = false;
}

void KeyboardRecognizer::HandleKey(const engine::KeyEvent& e) {
    if (e.key.empty()) return;
    _info.IsShiftDown = e.shift;
    _info.IsCtrlDown = e.ctrl;
    _info.IsAltDown = e.alt;
    _info.IsCommand = e.command;
    auto& list = _info.DownList;
    if (e.down) {
        // On a first press, held listeners still see the previous DownKey and a list without the
        // new key.
        KeyHeldEvent.Invoke(_info);
        if (std::find(list.begin(), list.end(), e.key) == list.end()) {
            _info.DownKey = e.key;
            list.push_back(e.key);
            KeyDownEvent.Invoke(_info);
        }
    } else {
        // Erased before the event, so up listeners see only the keys still held.
        list.erase(std::remove(list.begin(), list.end(), e.key), list.end());
        _info.UpKey = e.key;
        KeyUpEvent.Invoke(_info);
    }
}

}  // namespace NorkCore
