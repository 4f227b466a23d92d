/*
 * Turns injected pointer events into handler notifications. InjectPointer raycasts at the new
 * position, stores the front hit in that pointer's entry in _pointers, then runs the hover, press,
 * drag and release steps, which all read that entry. Press records the targets that Drag and
 * Release later compare or notify, so the steps depend on this order. Update refreshes hover for
 * pointers that stay still and notifies the selected object. Scripted clicks resolve a path to an
 * element, check that a pointer could reach it, and then take the same InjectPointer route as real
 * input.
 */
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

UiSystem& Ui() {
    return UiSystem::Get();
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool IsTouchLike(int pointerId) {
    return pointerId != EventSystem::kMousePointerId;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (!Context::HasCurrent()) return nullptr;
    return UiSystem::Get().eventSystem();
}

void EventSystem::OnEnable() {
    Ui().SetEventSystem(this);
}

void EventSystem::OnDisable() {
    // Clears the slot only while it still holds this object, so disabling an old event system
    // leaves a newer one in place.
    if (Context::HasCurrent() && Ui().eventSystem() == this) Ui().SetEventSystem(nullptr);
}

void EventSystem::Update() {
    // UI can appear or vanish under a pointer that does not move: hover (and so "pointer over
    // UI") is refreshed each frame for the mouse and for fingers that are down.
    for (auto& [id, p] : _pointers) {
        // A lifted finger keeps its entry and last position; refreshing it would bring back the
        // hover that its Up event cleared.
        if (id != kMousePointerId && !p.pressed) continue;
        std::vector<RaycastResult> hits = RaycastAll(p.position);
        p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        UpdateHover(p, p.pointerCurrentRaycast.gameObject.Get());
    }
    if (GameObject* sel = _selected.Get()) {
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    }
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    return Ui().Raycast(screen);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && static_cast<bool>(p->pointerEnter);
}

bool EventSystem::IsPointerOverUi(Vector2 screen) const {
    return !RaycastAll(screen).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* e) {
    if (_selected.Get() == go) return;
    if (GameObject* old = _selected.Get()) {
        ExecuteEvents::Execute<IDeselectHandler>(old, [e](IDeselectHandler& h) { h.OnDeselect(e); });
    }
    // Assigned between the two notifications: a deselect handler still reads the old object as
    // current, a select handler already reads the new one.
    _selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [e](ISelectHandler& h) { h.OnSelect(e); });
}

void EventSystem::UpdateHover(PointerEventData& p, GameObject* newEnter) {
    GameObject* oldEnter = p.pointerEnter.Get();
    if (oldEnter == newEnter) return;
    // Exit every object from the old target up to (not including) the first common ancestor,
    // then enter from the new target up to it: moving between two children of one button
    // keeps the button hovered.
    Transform* common = nullptr;
    if (oldEnter && newEnter) {
        // Going from Button/Icon to Button/Label finds Button as the common ancestor, so only Icon
        // is exited and only Label is entered.
        for (Transform* t = &newEnter->transform(); t && !common; t = t->parent()) {
            if (oldEnter->transform().IsChildOf(t)) common = t;
        }
    }
    if (oldEnter) {
        for (Transform* t = &oldEnter->transform(); t && t != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go,
                                                        [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
            // Also drops references to objects that have since been destroyed.
            std::erase_if(p.hovered, [go](const Ref<GameObject>& r) { return !r || r.Get() == go; });
        }
    }
    // Exit handlers above still see the old target in pointerEnter; enter handlers below see the
    // new one.
    p.pointerEnter = newEnter;
    if (newEnter) {
        // The chain is collected before any handler runs, so an enter handler that reparents
        // objects does not change who is notified.
        std::vector<GameObject*> chain;
        for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent())
            chain.push_back(&t->gameObject());
        for (GameObject* go : chain) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                go, [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
            p.hovered.emplace_back(go);
        }
    }
}

// Expects pointerCurrentRaycast to be up to date, which InjectPointer ensures before calling this.
void EventSystem::Press(PointerEventData& p) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
    p.pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    p.used = false;

    GameObject* selectTarget = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // A press outside the selected object's handler clears the selection. Nothing is selected
    // here; that is left to the handlers.
    if (selectTarget != _selected.Get()) SetSelectedGameObject(nullptr, &p);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a press handler the click handler stands in, so that Release has an object to match
    // the click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    float now = Context::HasCurrent() ? Time::unscaledTime() : 0.0f;
    // Presses of one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1: the last gap of 0.4 is
    // too long.
    if (pressed && pressed == p.lastPress.Get() && now - p.clickTime < 0.3f) {
        ++p.clickCount;
    } else {
        p.clickCount = 1;
    }
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // Looked up separately from the press target, so the two can differ, as with a button inside a
    // scroll view.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = p.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&p](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!p.pressed || !drag) return;
    if (!p.dragging) {
        // Squared lengths are compared to avoid a square root: at a threshold of 10, a move of (6,
        // 8) gives 100 and starts the drag.
        bool past = !p.useDragThreshold ||
                    (p.position - p.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold;
        if (!past) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag that starts on a child (a button inside a scroll view) takes the press away from it.
    if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        // With pointerPress cleared, Release sends neither a second up nor a click to the object
        // that lost the press.
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&p](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = p.pointerPress.Get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click target is looked up again from what lies under the pointer now, so sliding off the
    // pressed object before letting go cancels the click.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (press && press == clickTarget && p.eligibleForClick) {
        Clicking.Invoke(*press, p.pointerId);
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    // A press that never passed the threshold has a drag target but got no OnBeginDrag, so it gets
    // no OnEndDrag either.
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.eligibleForClick = false;
    p.pressed = false;
    p.dragging = false;
    // Lets the next Press recognise a repeated click. It is null after a drag took the press away,
    // which restarts the count at 1.
    p.lastPress = press;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
}

void EventSystem::InjectPointer(const PointerEvent& e) {
    // Entries of a std::map stay where they are on insertion, so p remains valid even if a handler
    // injects an event for a new pointer id.
    auto [it, fresh] = _pointers.try_emplace(e.pointerId);
    PointerEventData& p = it->second;
    if (fresh) {
        p.pointerId = e.pointerId;
        // Starting from the event's own position makes the first delta zero instead of a jump.
        p.position = e.position;
    }
    p.button = e.button;
    p.delta = e.position - p.position;
    p.position = e.position;

    std::vector<RaycastResult> hits = RaycastAll(e.position);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();

    switch (e.action) {
        case PointerEvent::Action::Down:
            UpdateHover(p, over);
            // A second Down without an Up ends the earlier press first, because Press overwrites
            // the targets that Release must notify.
            if (p.pressed) Release(p);
            Press(p);
            break;
        case PointerEvent::Action::Up:
            // Delivers the last stretch of movement before the release. A finger that goes down
            // and lifts 50 pixels away with no Move between still gets begin, drag and end.
            Drag(p);
            if (p.pressed) Release(p);
            // A lifted finger hovers over nothing, while the mouse stays where it is.
            UpdateHover(p, IsTouchLike(e.pointerId) ? nullptr : over);
            break;
        case PointerEvent::Action::Move:
            UpdateHover(p, over);
            Drag(p);
            break;
        case PointerEvent::Action::Scroll:
            UpdateHover(p, over);
            p.scrollDelta = e.scroll;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&p](IScrollHandler& h) { h.OnScroll(p); });
            // Reset so that later handlers of this pointer do not read an old wheel movement.
            p.scrollDelta = {};
            break;
        case PointerEvent::Action::Cancel:
            if (p.pressed) {
                // Cleared before Release, so the pressed object still gets its up and a running
                // drag its end, but no click follows.
                p.eligibleForClick = false;
                Release(p);
            }
            UpdateHover(p, nullptr);
            break;
    }
}

ClickResult EventSystem::ClickAt(Vector2 screen, int pointerId) {
    ClickResult r;
    r.screenPosition = screen;
    InjectPointer({pointerId, PointerEvent::Action::Move, screen, PointerButton::Left, {}});
    InjectPointer({pointerId, PointerEvent::Action::Down, screen, PointerButton::Left, {}});
    // Read between Down and Up, because Release clears pointerPress.
    GameObject* target = _pointers[pointerId].pointerPress.Get();
    InjectPointer({pointerId, PointerEvent::Action::Up, screen, PointerButton::Left, {}});
    const PointerEventData& p = _pointers[pointerId];
    // Release leaves the press raycast in place, so it still tells an empty spot from an object
    // that ignores clicks.
    if (!p.pointerPressRaycast.isValid()) {
        r.reason = fmt::format("nothing on the UI at ({:.0f}, {:.0f})", screen.x, screen.y);
        return r;
    }
    if (!target) {
        r.reason = fmt::format("'{}' does not handle clicks", PathOf(*p.pointerPressRaycast.gameObject));
        return r;
    }
    r.ok = true;
    r.clicked = target;
    return r;
}

Transform* EventSystem::FindPath(std::string_view path) const {
    // "Shop/List/Buy" splits into the panel "Shop" and the rest "List/Buy"; a plain "Shop" leaves
    // the rest empty and names the panel itself.
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};

    // The panel is found by name anywhere under a canvas (panels sit inside layers), active
    // copies first; "(Clone)" suffixes of copied templates are accepted.
    auto matches = [first](const GameObject& go) {
        const std::string& n = go.name();
        // The 7 is the length of "(Clone)": "Shop(Clone)" has 4 + 7 characters. The size check
        // rejects names with anything in between.
        return n == first || (n.size() == first.size() + 7 && n.starts_with(first) && n.ends_with("(Clone)"));
    };
    GameObject* panel = nullptr;
    std::vector<Transform*> queue;
    for (Canvas* c : Ui().rootCanvases()) queue.push_back(&c->transform());
    for (GameObject* root : gameObject().scene().Roots()) {
        // Matching scene roots go to the front, so they are tried before the canvases and their
        // contents.
        if (matches(*root)) queue.insert(queue.begin(), &root->transform());
    }
    GameObject* inactiveMatch = nullptr;
    // Breadth-first, so shallower matches win. The queue grows inside the loop, which is why it is
    // walked by index and not by iterator.
    for (std::size_t i = 0; i < queue.size() && !panel; ++i) {
        GameObject& go = queue[i]->gameObject();
        if (matches(go) && !go.IsDestroyQueued()) {
            if (go.activeInHierarchy()) {
                panel = &go;
            } else if (!inactiveMatch) {
                inactiveMatch = &go;
            }
        }
        for (Transform* c : queue[i]->children()) queue.push_back(c);
    }
    if (!panel) panel = inactiveMatch;
    // The rest is looked up in the chosen panel alone; another panel of the same name is not
    // tried.
    return panel ? (rest.empty() ? &panel->transform() : panel->transform().Find(rest)) : nullptr;
}

std::string EventSystem::ClickPathOf(const GameObject& go) const {
    std::vector<const Transform*> chain;  // the object's ancestors, nearest first
    // Stops below the nearest canvas, so the canvas object itself is never offered as a panel.
    for (const Transform* t = go.transform().parent(); t && !t->gameObject().GetComponent<Canvas>();
         t = t->parent())
        chain.push_back(t);
    // For Buy under Shop(Clone)/List, starting from Shop(Clone) gives "Shop/List/Buy". The start
    // must be an ancestor of the object, since the loop ends only on reaching it.
    auto candidate = [&go](const Transform* from) {
        std::string rest = go.name();
        for (const Transform* t = go.transform().parent(); t != from; t = t->parent())
            rest = t->gameObject().name() + "/" + rest;
        std::string name = from->gameObject().name();
        if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
        return name + "/" + rest;
    };
    // Names need not be unique, so a candidate counts only if looking it up leads back to this
    // very object.
    auto resolves = [&](const std::string& path) {
        const Transform* t = FindPath(path);
        return t && &t->gameObject() == &go;
    };
    // A panel is the outermost template copy; its name reads best. Any other ancestor that
    // leads back to the object will do when none does.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!(*it)->gameObject().name().ends_with("(Clone)")) continue;
        if (std::string path = candidate(*it); resolves(path)) return path;
    }
    for (const Transform* t : chain) {
        if (std::string path = candidate(t); resolves(path)) return path;
    }
    return {};
}

ClickResult EventSystem::ClickPath(std::string_view path) {
    return PressPath(path, true);
}

ClickResult EventSystem::CheckPath(std::string_view path) {
    return PressPath(path, false);
}

// Checks run from plain state to geometry to hit testing, and the first that fails supplies the
// reason. Both public entry points share them, so a check and a click apply the same rules.
ClickResult EventSystem::PressPath(std::string_view path, bool press) {
    ClickResult r;
    Transform* target = FindPath(path);
    if (!target) {
        r.reason = fmt::format("no UI element '{}'", path);
        return r;
    }
    GameObject& go = target->gameObject();
    if (!go.activeInHierarchy()) {
        std::string hiddenBy;
        for (Transform* t = target; t; t = t->parent()) {
            // Overwritten on the way up, so the name left at the end is the outermost inactive
            // ancestor, the one to activate first.
            if (!t->gameObject().activeSelf()) hiddenBy = t->gameObject().name();
        }
        r.reason = fmt::format("'{}' is hidden ('{}' is inactive)", path, hiddenBy);
        return r;
    }
    auto* rt = AsRect(*target);
    if (!rt || !go.GetComponentInParent<Canvas>()) {
        r.reason = fmt::format("'{}' is not on a canvas", path);
        return r;
    }
    // Must come before the centre and the raycast below, which would otherwise work from positions
    // that pending layout changes are about to move.
    Ui().UpdateLayout();
    GroupState group = GroupStateOf(go);
    if (group.alpha <= 0.0f) {
        r.reason = fmt::format("'{}' is faded out (canvas group alpha 0)", path);
        return r;
    }
    if (!group.blocksRaycasts) {
        r.reason = fmt::format("'{}' is blocked: its canvas group lets the pointer through", path);
        return r;
    }
    Vector2 centre = rt->ScreenCenter();
    r.screenPosition = centre;
    Vector2 screen = Ui().screenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
        r.reason = fmt::format("'{}' is off screen (centre at {:.0f}, {:.0f})", path, centre.x, centre.y);
        return r;
    }
    std::vector<RaycastResult> hits = RaycastAll(centre);
    if (hits.empty()) {
        r.reason = fmt::format("'{}' takes no pointer hits at ({:.0f}, {:.0f})", path, centre.x, centre.y);
        return r;
    }
    GameObject* top = hits.front().gameObject.Get();
    // A hit on a descendant counts as reaching the element, such as a label drawn over its button.
    if (!top->transform().IsChildOf(target)) {
        r.reason = fmt::format("'{}' is blocked by '{}'", path, PathOf(*top));
        return r;
    }
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
    if (handler) {
        if (auto* sel = handler->GetComponent<Selectable>(); sel && !sel->IsInteractable()) {
            r.reason = fmt::format("'{}' is not interactable", path);
            return r;
        }
    }
    if (!press) {
        r.ok = true;
        // A check reports the topmost graphic hit, whereas a real click reports the object that
        // took the press.
        r.clicked = top;
        return r;
    }
    ClickResult done = ClickAt(centre);
    if (!done.ok) done.reason = fmt::format("'{}': {}", path, done.reason);
    return done;
}

}  // namespace engine::ui
