#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace NorkCore {

/// Relays the UI event system's pointer and selection notices of its object to plain callbacks;
/// each callback gets the trigger's own object.
class UIEventTrigger : public engine::Component {
public:
    using Callback = std::function<void(engine::GameObject&)>;

    std::string_view TypeName() const override { return "UIEventTrigger"; }

    /// The trigger on `go`, added when there is none.
    static UIEventTrigger& Get(engine::GameObject& go);

    Callback onClick;
    Callback onDown;
    Callback onEnter;
    Callback onExit;
    Callback onUp;
    Callback onSelect;
    Callback onUpdateSelect;

    void OnPointerClick() { Call(onClick); }
    void OnPointerDown() { Call(onDown); }
    void OnPointerEnter() { Call(onEnter); }
    void OnPointerExit() { Call(onExit); }
    void OnPointerUp() { Call(onUp); }
    void OnSelect() { Call(onSelect); }
    void OnUpdateSelected() { Call(onUpdateSelect); }

private:
    void Call(const Callback& cb);
};

}  // namespace NorkCore
