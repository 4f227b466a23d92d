#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

/// Share of the screen above which an element counts as a backdrop rather than a control.
constexpr float kBackdropShare = 0.6f;
/// Rows of the reading order are this many pixels tall, so a row of slightly uneven buttons
/// reads left to right.
constexpr float kRowPixels = 24.0f;

/// Points tried over an element when its centre is covered: kGrid × kGrid cell centres.
constexpr int kGrid = 7;

Vector2 GridPoint(const Rect& r, int ix, int iy) {
    return {r.x + r.width * (static_cast<float>(ix) + 0.5f) / kGrid,
            r.y + r.height * (static_cast<float>(iy) + 0.5f) / kGrid};
}

struct FocusNavigatorSlot {
    std::unique_ptr<FocusNavigator> instance;
};

/// The first of `parts` not queued for removal, as GetComponent would find it.
template <typename T>
T* FirstLive(const std::vector<T*>& parts) {
    for (T* p : parts) {
        if (!p->IsDestroyQueued()) return p;
    }
    return nullptr;
}

/// The components focus looks at on one object. A UI object's come from its rect transform's
/// cached parts: each menu frame asks this of every open element, and the casts were most of it.
struct Controls {
    LoopListView* list = nullptr;
    Slider* slider = nullptr;
    Selectable* selectable = nullptr;
    bool clicks = false;
};

/// `answers` gets every click handler asked and its answer.
Controls ControlsOf(Transform& t, std::vector<std::pair<const IPointerClickHandler*, bool>>& answers) {
    Controls c;
    if (const RectTransform* rt = AsRect(t)) {
        const UiParts& p = rt->parts();
        c.list = FirstLive(p.lists);
        c.slider = FirstLive(p.sliders);
        c.selectable = FirstLive(p.selectables);
        for (const auto& [component, handler] : p.clickHandlers) {
            if (c.clicks || !component->enabled()) continue;
            c.clicks = handler->HandlesClicks();
            answers.emplace_back(handler, c.clicks);
        }
        return c;
    }
    GameObject& go = t.gameObject();
    c.list = go.GetComponent<LoopListView>();
    c.slider = go.GetComponent<Slider>();
    c.selectable = go.GetComponent<Selectable>();
    for (const auto& component : go.components()) {
        if (c.clicks || !component->enabled()) continue;
        if (auto* h = dynamic_cast<const IPointerClickHandler*>(component.get())) {
            c.clicks = h->HandlesClicks();
            answers.emplace_back(h, c.clicks);
        }
    }
    return c;
}

FocusScope* ScopeComponentOf(Transform& t) {
    if (const RectTransform* rt = AsRect(t)) return FirstLive(rt->parts().scopes);
    return t.gameObject().GetComponent<FocusScope>();
}

bool NameSaysBack(const std::string& name) {
    std::string low(name);
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return low.find("close") != std::string::npos || low.find("back") != std::string::npos;
}

// An element that carries a scope is its own (a pop-up whose backdrop closes it).
GameObject* ScopeOf(const GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        if (auto* s = ScopeComponentOf(*t); s && s->enabled()) return &t->gameObject();
    }
    return nullptr;
}

Vector2 Direction(NavCommand c) {
    switch (c) {
        case NavCommand::Up:
            return {0, 1};
        case NavCommand::Down:
            return {0, -1};
        case NavCommand::Left:
            return {-1, 0};
        case NavCommand::Right:
            return {1, 0};
        default:
            return {};
    }
}

}  // namespace

FocusNavigator& FocusNavigator::Get() {
    auto& slot = Context::Current().Service<FocusNavigatorSlot>().instance;
    if (!slot) slot = std::make_unique<FocusNavigator>();
    return *slot;
}

FocusNavigator* FocusNavigator::Find() {
    if (!Context::HasCurrent()) return nullptr;
    return Context::Current().Service<FocusNavigatorSlot>().instance.get();
}

GameObject* FocusNavigator::focused() const {
    return _focus.Get();
}

std::string FocusNavigator::FocusedPath() const {
    const GameObject* go = _focus.Get();
    if (!go) return {};
    std::string path = go->name();
    for (Transform* t = go->transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool FocusNavigator::Collected(const UiSystem& ui) const {
    if (!(ui.hitStamp() == _collectedAt)) return false;
    return std::all_of(_clickAnswers.begin(), _clickAnswers.end(),
                       [](const auto& a) { return a.first->HandlesClicks() == a.second; });
}

void FocusNavigator::Collect(const UiFrame& frame) {
    _elements.clear();
    _clickAnswers.clear();
    const Vector2 screen = UiSystem::Get().screenSize();
    std::vector<Transform*> stack;
    for (Canvas* c : UiSystem::Get().rootCanvases()) stack.push_back(&c->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy() || go.IsDestroyQueued()) continue;
        Kind kind = Kind::Click;
        bool candidate = false;
        const Controls controls = ControlsOf(*t, _clickAnswers);
        if (controls.list) {
            kind = Kind::List;
            candidate = true;
        } else if (controls.slider) {
            kind = Kind::Slider;
            candidate = controls.slider->IsInteractable();
        } else if (controls.clicks) {
            candidate = !controls.selectable || controls.selectable->IsInteractable();
        }
        // A list is one stop: its entries are stepped through, not focused one by one.
        if (kind != Kind::List) {
            for (Transform* child : t->children()) stack.push_back(child);
        }
        if (!candidate) continue;
        auto* rt = AsRect(*t);
        if (!rt) continue;
        const GroupState group = GroupStateOf(go);
        if (group.alpha <= 0.0f || !group.blocksRaycasts || !group.interactable) continue;
        const Rect r = rt->ScreenRect();
        const Vector2 centre = r.center();
        if (r.empty() || centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
        // Reachable means a pointer would get it: at its centre, or else somewhere on a grid over
        // it (a backdrop's centre lies under the pop-up's body). Covered elements (under a
        // pop-up's backdrop, behind a panel on a higher layer) are left out.
        int depth = -1;
        auto hitsHere = [&](Vector2 p) {
            if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return false;
            std::vector<RaycastResult> hits = UiSystem::Raycast(frame, p);
            if (hits.empty() || !hits.front().gameObject ||
                !hits.front().gameObject->transform().IsChildOf(t))
                return false;
            depth = hits.front().depth;
            return true;
        };
        if (!hitsHere(centre)) {
            bool found = false;
            for (int iy = 0; iy < kGrid && !found; ++iy)
                for (int ix = 0; ix < kGrid && !found; ++ix) found = hitsHere(GridPoint(r, ix, iy));
            if (!found) continue;
        }
        Element e;
        e.object = &go;
        e.kind = kind;
        e.screenRect = r;
        e.scope = ScopeOf(go);
        e.backdrop = r.width * r.height >= kBackdropShare * screen.x * screen.y;
        e.depth = depth;
        _elements.push_back(std::move(e));
    }
    std::stable_sort(_elements.begin(), _elements.end(), [](const Element& a, const Element& b) {
        const float ra = std::floor(-a.screenRect.yMax() / kRowPixels),
                    rb = std::floor(-b.screenRect.yMax() / kRowPixels);
        if (ra != rb) return ra < rb;
        return a.screenRect.x < b.screenRect.x;
    });
}

int FocusNavigator::IndexOf(const GameObject* object) const {
    if (!object) return -1;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        if (_elements[i].object.Get() == object) return static_cast<int>(i);
    }
    return -1;
}

GameObject* FocusNavigator::NamedMain(const GameObject* scope) const {
    auto* s = scope ? scope->GetComponent<FocusScope>() : nullptr;
    if (!s || s->mainButton.empty()) return nullptr;
    Transform* t = scope->transform().Find(s->mainButton);
    return t && IndexOf(&t->gameObject()) >= 0 ? &t->gameObject() : nullptr;
}

int FocusNavigator::MainOf(const GameObject* scope) const {
    if (scope) {
        if (auto* s = scope->GetComponent<FocusScope>(); s && !s->mainButton.empty()) {
            if (Transform* t = scope->transform().Find(s->mainButton)) {
                if (int i = IndexOf(&t->gameObject()); i >= 0) return i;
            }
        }
    }
    // The simple rule: the largest control of the scope; a backdrop only when there is nothing else.
    int best = -1;
    float bestArea = -1.0f;
    bool bestBackdrop = true;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const Element& e = _elements[i];
        if (e.scope.Get() != scope) continue;
        const float area = e.screenRect.width * e.screenRect.height;
        const bool better =
            best < 0 || (bestBackdrop && !e.backdrop) || (e.backdrop == bestBackdrop && area > bestArea);
        if (better) {
            best = static_cast<int>(i);
            bestArea = area;
            bestBackdrop = e.backdrop;
        }
    }
    return best;
}

int FocusNavigator::BackOf(const GameObject* scope) const {
    if (scope) {
        if (auto* s = scope->GetComponent<FocusScope>(); s && !s->backButton.empty()) {
            if (s->backButton == "-") return -1;
            if (s->backButton == ".") return IndexOf(scope);
            Transform* t = scope->transform().Find(s->backButton);
            return t ? IndexOf(&t->gameObject()) : -1;
        }
    }
    int backdrop = -1;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const Element& e = _elements[i];
        if (e.scope.Get() != scope) continue;
        if (NameSaysBack(e.object->name())) return static_cast<int>(i);
        if (e.backdrop && backdrop < 0) backdrop = static_cast<int>(i);
    }
    // Else the dimmed area around a pop-up, which closes it when tapped.
    return backdrop;
}

GameObject* FocusNavigator::TopScope() const {
    for (auto it = _openScopes.rbegin(); it != _openScopes.rend(); ++it) {
        if (GameObject* s = it->Get()) return s;
    }
    return nullptr;
}

void FocusNavigator::FocusIndex(int index) {
    if (index < 0) {
        _focus = nullptr;
        return;
    }
    _focus = _elements[static_cast<std::size_t>(index)].object;
    _focusRect = _elements[static_cast<std::size_t>(index)].screenRect;
}

bool FocusNavigator::SetFocus(GameObject* object) {
    const int i = IndexOf(object);
    if (i < 0) return false;
    FocusIndex(i);
    return true;
}

void FocusNavigator::Refresh() {
    if (!IsActive()) {
        _elements.clear();
        _collectedAt = {};
        _openScopes.clear();
        _history.clear();
        _focus = nullptr;
        _pendingMain = nullptr;
        _holdNamedMain = false;
        return;
    }
    UiSystem& ui = UiSystem::Get();
    // Laid out now as always (positions read later in the frame are current), then the elements
    // are found again only when something they depend on changed.
    ui.UpdateLayout();
    if (!Collected(ui)) {
        const UiFrame& frame = ui.BuildFrame();
        const UiSystem::Stamp before = ui.hitStamp();
        Collect(frame);
        _collectedAt = ui.hitStamp() == before ? before : UiSystem::Stamp{};
    }

    // Scopes with elements now, ordered by how high they draw; those not open last frame opened.
    std::vector<std::pair<int, Ref<GameObject>>> present;
    for (const Element& e : _elements) {
        auto it = std::find_if(present.begin(), present.end(), [&](auto& p) { return p.second == e.scope; });
        if (it == present.end()) {
            present.emplace_back(e.depth, e.scope);
        } else {
            it->first = std::max(it->first, e.depth);
        }
    }
    std::stable_sort(present.begin(), present.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Ref<GameObject>> opened;
    for (auto& [depth, scope] : present) {
        if (std::find(_openScopes.begin(), _openScopes.end(), scope) == _openScopes.end())
            opened.push_back(scope);
    }
    // Keep the order of opening: scopes still open stay where they were, new ones go on top.
    std::erase_if(_openScopes, [&](const Ref<GameObject>& s) {
        return std::none_of(present.begin(), present.end(), [&](auto& p) { return p.second == s; });
    });
    for (const auto& s : opened) _openScopes.push_back(s);

    const int focus = IndexOf(_focus.Get());
    // The focused element closed (hidden or gone, not merely covered): back to where the focus
    // was before its pop-up opened, even when screens under it come back at the same time.
    const GameObject* lost = _focus.Get();
    if (focus < 0 && (!lost || !lost->activeInHierarchy()) && Restore(nullptr)) return;
    // A scope that opened before its named main element arrived (still sliding in) gets it as
    // soon as it can be reached, unless the player has moved the focus since.
    if (GameObject* pending = _pendingMain.Get()) {
        if (const int main = MainOf(pending);
            main >= 0 && _elements[static_cast<std::size_t>(main)].object.Get() == NamedMain(pending)) {
            _pendingMain = nullptr;
            FocusIndex(main);
            _holdNamedMain = true;
            return;
        }
    }
    if (!opened.empty()) {
        // A scope that comes back from under one that closed is not new: its focus returns.
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
            if (Restore(it->Get())) return;
        }
        // A scope that names its main element wins over one that does not (a screen that opens
        // with its bars); otherwise the one drawn on top.
        GameObject* target = opened.back().Get();
        bool named = false;
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
            GameObject* s = it->Get();
            if (auto* fs = s ? s->GetComponent<FocusScope>() : nullptr; fs && !fs->mainButton.empty()) {
                target = s;
                named = true;
                break;
            }
        }
        // A screen's named start keeps the focus while its bars slide in around it.
        if (_holdNamedMain && focus >= 0 && !named) return;
        if (NamedMain(target) == nullptr && target) {
            if (auto* fs = target->GetComponent<FocusScope>(); fs && !fs->mainButton.empty())
                _pendingMain = target;
        }
        if (const int main = MainOf(target); main >= 0) {
            // Remembered even when the new scope covers it: that is where the focus goes back to.
            if (GameObject* was = _focus.Get()) _history.push_back({ScopeOf(*was), _focus});
            FocusIndex(main);
            _holdNamedMain = _elements[static_cast<std::size_t>(main)].object.Get() == NamedMain(target);
            return;
        }
    }
    if (focus >= 0) {
        _focusRect = _elements[static_cast<std::size_t>(focus)].screenRect;
        return;
    }
    // The focused element went away (its pop-up closed): back to where the focus was before.
    if (Restore(nullptr)) return;
    // Nothing to go back to: the nearest element left in the lost element's scope, else the
    // main element of the scope opened last.
    if (_focus || !_elements.empty()) {
        int best = -1;
        float bestDistance = 0.0f;
        const GameObject* lostScope = nullptr;
        if (GameObject* lost = _focus.Get()) lostScope = ScopeOf(*lost);
        for (std::size_t i = 0; lostScope && i < _elements.size(); ++i) {
            if (_elements[i].scope.Get() != lostScope) continue;
            const float d = (_elements[i].screenRect.center() - _focusRect.center()).sqrMagnitude();
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        FocusIndex(best >= 0 ? best : MainOf(TopScope()));
    }
}

bool FocusNavigator::Restore(const GameObject* scope) {
    for (std::size_t n = _history.size(); n-- > 0;) {
        const Remembered& r = _history[n];
        if (scope && r.scope.Get() != scope) continue;
        const int i = IndexOf(r.object.Get());
        if (i < 0) continue;
        _history.resize(n);
        FocusIndex(i);
        return true;
    }
    return false;
}

int FocusNavigator::Nearest(int from, NavCommand direction) const {
    const Vector2 dir = Direction(direction);
    const Vector2 c = _elements[static_cast<std::size_t>(from)].screenRect.center();
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        // Backdrops are left to Escape: an arrow that lands on "the whole screen" helps nobody.
        if (static_cast<int>(i) == from || _elements[i].backdrop) continue;
        const Vector2 d = _elements[i].screenRect.center() - c;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats off to the side: a button one row down is not passed over for
        // one far to the side and slightly lower.
        const float score = along + 2.0f * across;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

bool FocusNavigator::Press(const Element& e) {
    if (e.kind != Kind::Click) return false;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    // The centre, or else the first point of a grid over the rect, where a tap would reach this
    // element itself and not a control lying on it (a backdrop's centre may hold a button).
    const UiFrame& frame = UiSystem::Get().BuildFrame();
    auto reaches = [&](Vector2 p) {
        std::vector<RaycastResult> hits = UiSystem::Raycast(frame, p);
        return !hits.empty() && ExecuteEvents::GetEventHandler<IPointerClickHandler>(
                                    hits.front().gameObject.Get()) == e.object.Get();
    };
    const Rect& r = e.screenRect;
    std::optional<Vector2> point;
    if (reaches(r.center())) point = r.center();
    for (int iy = 0; iy < kGrid && !point; ++iy) {
        for (int ix = 0; ix < kGrid && !point; ++ix) {
            if (const Vector2 p = GridPoint(r, ix, iy); reaches(p)) point = p;
        }
    }
    return point && es->ClickAt(*point, EventSystem::kFocusPointerId).ok;
}

bool FocusNavigator::Step(const Element& e, NavCommand direction) {
    const bool horizontal = direction == NavCommand::Left || direction == NavCommand::Right;
    const int sign = direction == NavCommand::Right || direction == NavCommand::Up ? 1 : -1;
    if (e.kind == Kind::Slider) {
        auto* s = e.object->GetComponent<Slider>();
        const bool sliderHorizontal =
            s->direction == Slider::Direction::LeftToRight || s->direction == Slider::Direction::RightToLeft;
        if (horizontal != sliderHorizontal) return false;
        const bool reversed =
            s->direction == Slider::Direction::RightToLeft || s->direction == Slider::Direction::TopToBottom;
        const float step = s->wholeNumbers() ? 1.0f : (s->maxValue() - s->minValue()) / 10.0f;
        const float before = s->value();
        s->SetValue(before + step * static_cast<float>(reversed ? -sign : sign));
        return s->value() != before;
    }
    if (e.kind == Kind::List) {
        auto* list = e.object->GetComponent<LoopListView>();
        const bool listHorizontal = list->arrangement == LoopListView::Arrangement::LeftToRight;
        if (horizontal != listHorizontal) return false;
        // Down a top-to-bottom list is the next entry, as right is along a left-to-right one.
        const int delta = listHorizontal ? sign : -sign;
        const int from = list->CurSnapNearestItemIndex();
        const int to = std::clamp(from + delta, 0, list->ItemTotalCount() - 1);
        if (from < 0 || to == from) return false;
        list->SetSnapTargetItemIndex(to);
        return true;
    }
    return false;
}

bool FocusNavigator::Execute(NavCommand command) {
    if (!IsActive()) return false;
    _pendingMain = nullptr;
    _holdNamedMain = false;
    _shown = true;
    int focus = IndexOf(_focus.Get());
    if (focus < 0) {
        // The first key press after the focus was lost only brings it back.
        const int main = MainOf(TopScope());
        if (main < 0) return false;
        FocusIndex(main);
        return true;
    }
    const Element current = _elements[static_cast<std::size_t>(focus)];
    switch (command) {
        case NavCommand::Up:
        case NavCommand::Down:
        case NavCommand::Left:
        case NavCommand::Right: {
            if (current.kind != Kind::Click && Step(current, command)) return true;
            const int next = Nearest(focus, command);
            if (next < 0) return false;
            FocusIndex(next);
            return true;
        }
        case NavCommand::Next:
        case NavCommand::Previous: {
            const int n = static_cast<int>(_elements.size());
            for (int k = 1; k < n; ++k) {
                const int i = (focus + (command == NavCommand::Next ? k : n - k)) % n;
                if (!_elements[static_cast<std::size_t>(i)].backdrop) {
                    FocusIndex(i);
                    return true;
                }
            }
            return false;
        }
        case NavCommand::Submit:
            return Press(current);
        case NavCommand::Cancel: {
            int back = BackOf(current.scope.Get());
            if (back < 0 && current.scope.Get() != TopScope()) back = BackOf(TopScope());
            return back >= 0 && Press(_elements[static_cast<std::size_t>(back)]);
        }
    }
    return false;
}

}  // namespace engine::ui
