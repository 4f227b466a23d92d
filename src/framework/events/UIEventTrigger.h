/*
 * Lets code react to UI events by assigning plain functions instead of implementing the engine's
 * handler interfaces. Each handler method passes its matching field to Call, which supplies the
 * owning object; the event data itself is not handed on.
 */
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace NorkCore {

/// Relays the UI event system's pointer and selection notices of its object to plain callbacks;
/// each callback gets the trigger's own object.
class UIEventTrigger : public engine::Component,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler,
                       public engine::ui::ISelectHandler,
                       public engine::ui::IUpdateSelectedHandler {
public:
    using Callback = std::function<void(engine::GameObject&)>;

    std::string_view TypeName() const override { return "UIEventTrigger"; }

    /// The trigger on `go`, added when there is none.
    static UIEventTrigger& Get(engine::GameObject& go);

    // Each field holds a single callback, so assigning a new one replaces the former; an empty
    // field means the notice is ignored.
    Callback onClick;
    Callback onDown;
    Callback onEnter;
    Callback onExit;
    Callback onUp;
    Callback onSelect;
    Callback onUpdateSelect;

    void OnPointerClick(engine::ui::PointerEventData&) override { Call(onClick); }
    // Follows onClick at the moment of asking, so assigning or clearing the field changes the
    // answer at once.
    bool HandlesClicks() const override { return static_cast<bool>(onClick); }
    void OnPointerDown(engine::ui::PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Call(onExit); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Call(onUp); }
    void OnSelect(engine::ui::PointerEventData*) override { Call(onSelect); }
    void OnUpdateSelected() override { Call(onUpdateSelect); }

private:
    // The emptiness check matters because invoking an empty std::function throws
    // std::bad_function_call.
    void Call(const Callback& cb);
};

}  // namespace NorkCore
