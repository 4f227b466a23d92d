#pragma once
#include <string_view>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "framework/input/KeyboardInfo.h"

namespace engine {
struct KeyEvent;
}

namespace NorkCore {

/// Turns the keyboard's key events into down, up and held notifications. Every key-down event
/// (the first and each auto-repeat) raises `KeyHeldEvent` first; only a key not yet in
/// `DownList` then becomes `DownKey` and raises `KeyDownEvent`. So holding a key gives one
/// `KeyDownEvent`, a `KeyHeldEvent` per key-down event, and one `KeyUpEvent` on release.
class KeyboardRecognizer : public engine::Component {
public:
    std::string_view TypeName() const override { return "KeyboardRecognizer"; }

    engine::Event<const KeyboardInfo&> KeyDownEvent;
    engine::Event<const KeyboardInfo&> KeyUpEvent;
    engine::Event<const KeyboardInfo&> KeyHeldEvent;

    const KeyboardInfo& info() const { return _info; }
    /// Handles one key event (what the input delivers while the recogniser is enabled).
    void HandleKey(const engine::KeyEvent& e);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    KeyboardInfo _info;
    bool _subscribed = false;
};

}  // namespace NorkCore
