#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// What a pointer did, as the input module (or a test, or a script) reports it.
struct PointerEvent {
    enum class Action { Move, Down, Up, Scroll, Cancel };
    int pointerId = 0;
    Action action = Action::Move;
    /// Screen pixels, origin bottom-left, y up (see EventSystem::FromWindowPixels).
    Vector2 position;
    PointerButton button = PointerButton::Left;
    /// Wheel movement for Scroll.
    Vector2 scroll;
};

/// The outcome of a scripted click.
struct ClickResult {
    bool ok = false;
    /// Why the click was refused (empty when it went through).
    std::string reason;
    /// The object that received the click.
    Ref<GameObject> clicked;
    Vector2 screenPosition;
};

/// Routes pointer input to UI objects: raycasts the canvases' graphics, tracks each pointer's
/// press, drag and hover, and sends down/up/click/enter/exit/drag/scroll/select notifications
/// to the handler components (see EventHandlers.h). Input is injected synchronously.
class EventSystem : public Component {
public:
    static constexpr int kMousePointerId = -1;
    /// The pointer id scripted clicks use; it behaves like a finger (leaves on release).
    static constexpr int kScriptPointerId = -100;
    /// The pointer id of presses made by keyboard or controller focus (a key, not a pointer, did it).
    static constexpr int kFocusPointerId = -101;

    std::string_view TypeName() const override { return "EventSystem"; }

    /// The active event system of the current context, or null.
    static EventSystem* current();

    /// Feeds one pointer event through hit testing and the handlers.
    void InjectPointer(const PointerEvent& e);
    /// Moves, presses and releases a finger at a screen point; reports what got the click.
    ClickResult ClickAt(Vector2 screen, int pointerId = kScriptPointerId);
    /// Presses the element "<panel>/<child path>" at its centre through the real event path,
    /// refusing (with the reason) one that is missing, hidden, faded out, not interactable,
    /// off screen, or covered by another element.
    ClickResult ClickPath(std::string_view path);
    /// Whether ClickPath would press that element now (the same checks), without pressing.
    ClickResult CheckPath(std::string_view path);
    /// The element a "<panel>/<child path>" names (the lookup ClickPath uses), or null.
    Transform* FindPath(std::string_view path) const;
    /// A "<panel>/<child path>" that FindPath resolves to this object now, preferring the
    /// outermost template copy as the panel; empty when there is none.
    std::string ClickPathOf(const GameObject& go) const;

    /// Raised with the click handler's object and the pointer id just before a click reaches it,
    /// while the UI is still as the click found it (a session recorder names the object then).
    Event<GameObject&, int> Clicking;

    /// Whether that pointer is over a UI graphic (as of its last event).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    /// Whether a graphic takes pointer hits at this screen point.
    bool IsPointerOverUi(Vector2 screen) const;
    /// Graphics under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(GameObject* go, PointerEventData* e = nullptr);

    /// Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;
    /// Kept for templates; keyboard/controller focus is FocusNavigator's, over any open panel.
    bool sendNavigationEvents = false;

    /// The state of a pointer the system has seen, or null.
    const PointerEventData* pointer(int pointerId) const;

    /// Converts SDL window coordinates (origin top-left) into screen positions (origin bottom-left).
    static Vector2 FromWindowPixels(float x, float y, float screenHeight) { return {x, screenHeight - y}; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ClickResult PressPath(std::string_view path, bool press);
    void Press(PointerEventData& p);
    void Release(PointerEventData& p);
    void Drag(PointerEventData& p);
    void UpdateHover(PointerEventData& p, GameObject* newEnter);

    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;
};

/// Marks the event system's input source in templates; pointer input arrives through
/// EventSystem::InjectPointer from the input module.
class StandaloneInputModule : public Component {
public:
    std::string_view TypeName() const override { return "StandaloneInputModule"; }
};

}  // namespace engine::ui
