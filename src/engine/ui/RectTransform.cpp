#include "engine/ui/RectTransform.h"

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform* AsRect(Transform& t) {
    return t.isRectTransform() ? static_cast<RectTransform*>(&t) : nullptr;
}

const UiParts& RectTransform::parts() const {
    const auto& comps = gameObject().components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    if (_parts.count == comps.size() && _parts.last == last) return _parts;
    UiParts p;
    p.count = comps.size();
    p.last = last;
    for (const auto& c : comps) {
        Component* k = c.get();
        if (auto* g = dynamic_cast<Graphic*>(k)) p.graphics.push_back(g);
        if (auto* cv = dynamic_cast<Canvas*>(k); cv && !p.canvas) p.canvas = cv;
        if (auto* cg = dynamic_cast<CanvasGroup*>(k); cg && !p.group) p.group = cg;
        if (auto* m = dynamic_cast<RectMask2D*>(k); m && !p.mask) p.mask = m;
        if (auto* lc = dynamic_cast<ILayoutController*>(k)) p.layout.push_back(lc);
        if (auto* t = dynamic_cast<Text*>(k); t && !p.text) p.text = t;
        if (auto* lg = dynamic_cast<LayoutGroup*>(k); lg && !p.layoutGroup) p.layoutGroup = lg;
        if (auto* l = dynamic_cast<LoopListView*>(k)) p.lists.push_back(l);
        if (auto* sl = dynamic_cast<Slider*>(k)) p.sliders.push_back(sl);
        if (auto* se = dynamic_cast<Selectable*>(k)) p.selectables.push_back(se);
        if (auto* fs = dynamic_cast<FocusScope*>(k)) p.scopes.push_back(fs);
        if (auto* h = dynamic_cast<const IPointerClickHandler*>(k)) p.clickHandlers.emplace_back(k, h);
    }
    if (auto* m = dynamic_cast<Mask*>(p.mask)) p.hidesGraphic = !m->showMaskGraphic;
    _parts = std::move(p);
    return _parts;
}

RectTransform* RectTransform::parentRectTransform() const {
    return parent() ? AsRect(*parent()) : nullptr;
}

Vector2 RectTransform::offsetMin() const {
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1 - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1 - _pivot.y)};
}
// Moves the lower-left corner and leaves the upper-right one where it is, which is why the pivot
// takes the (1 - pivot) share of the change. With position 10, size 100 and pivot 0.5 the offsets
// are -40 and 60; setting the minimum to -20 gives size 80 and position 20, so the maximum is
// still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    _sizeDelta -= delta;
    _anchoredPosition += Vector2{delta.x * (1 - _pivot.x), delta.y * (1 - _pivot.y)};
    Changed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    _sizeDelta += delta;
    _anchoredPosition += Vector2{delta.x * _pivot.x, delta.y * _pivot.y};
    Changed();
}

// The anchors already span part of the parent, so only the rest goes into the size delta: in a
// parent 400 wide with anchors 0 and 1, a size of 300 stores -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = parentRect();
    if (axis == 0) {
        _sizeDelta.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    }
    Changed();
}

// Both anchors of the axis collapse onto the chosen edge, so the size delta becomes the full size;
// the other axis is untouched. For the right edge with inset 10, size 100 and pivot 0.5 the
// position is -10 - 50 = -60, which puts the right side at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
    int axis = (edge == 2 || edge == 3) ? 1 : 0;
    bool fromEnd = edge == 1 || edge == 2;  // right or top
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (axis == 0) {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = size;
        _anchoredPosition.x = fromEnd ? -inset - size * (1 - _pivot.x) : inset + size * _pivot.x;
    } else {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = size;
        _anchoredPosition.y = fromEnd ? -inset - size * (1 - _pivot.y) : inset + size * _pivot.y;
    }
    Changed();
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    // A root canvas is sized by the canvas system; anything else without a rect parent spans
    // the screen in pixels.
    Vector2 screen = Context::HasCurrent() ? UiSystem::Get().screenSize() : Vector2{540, 960};
    return {0, 0, screen.x, screen.y};
}

void RectTransform::RefreshIfRootCanvas() const {
    if (parent()) return;
    if (auto* c = gameObject().GetComponent<Canvas>(); c && c->enabled()) c->UpdateRootRect();
}

namespace {
UiSystem::Stamp CurrentVersion() {
    return Context::HasCurrent() ? UiSystem::Get().stamp() : UiSystem::Stamp{};
}
}  // namespace

Rect RectTransform::rect() const {
    // Rects depend on the whole chain of parents; any change of a rect bumps the UI's version
    // and a new parent the scene's structure, so a rect computed at the current stamp is right.
    UiSystem::Stamp version = CurrentVersion();
    if (version.ui != 0 && version.ui == _rectVersion && version.scene == _rectStructure) return _rectCache;
    RefreshIfRootCanvas();
    version = CurrentVersion();
    Rect pr = parentRect();
    Vector2 size{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    _rectCache = {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
    _rectVersion = version.ui;
    _rectStructure = version.scene;
    return _rectCache;
}

Vector2 RectTransform::PivotInParent() const {
    Rect pr = parentRect();
    // The point between the anchors that the pivot refers to, plus the anchored offset.
    Vector2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
              _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {pr.x + pr.width * a.x + _anchoredPosition.x, pr.y + pr.height * a.y + _anchoredPosition.y};
}

// Builds the mapping from the root down by recursion. Only position and x/y scale enter it, so
// rotation has no effect on screen rects or hits.
Affine2 RectTransform::ToScreen() const {
    Vector3 s = localScale();
    if (RectTransform* p = parentRectTransform()) return p->ToScreen().Then(PivotInParent(), {s.x, s.y});
    RefreshIfRootCanvas();
    // The scale is read a second time because the canvas refresh just above may have set it.
    s = localScale();
    Vector3 lp = localPosition();
    return {{lp.x, lp.y}, {s.x, s.y}};
}

// Leaves `local` untouched when it returns false.
bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Affine2 a = ToScreen();
    if (!a.Invertible()) return false;
    local = a.Invert(screen);
    return true;
}

void RectTransform::SyncLocalPosition() {
    if (!parentRectTransform()) return;
    Vector2 p = PivotInParent();
    Vector3 lp = localPosition();
    // An unchanged position is not written, which spares the transform's change notification on
    // every pass.
    if (Vector2{lp.x, lp.y} == p) return;
    _syncing = true;
    SetLocalPosition({p.x, p.y, lp.z});
    _syncing = false;
    // Remembered so that a later notification without a move is not taken for one.
    _lastLocal = localPosition();
}

bool RectTransform::HoldsTargets() const {
    std::vector<const Transform*> stack{this};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // A plain transform's components are not kept apart: count it as holding targets.
        if (!t->isRectTransform()) return true;
        const UiParts& p = static_cast<const RectTransform*>(t)->parts();
        if (!p.lists.empty() || !p.sliders.empty() || !p.selectables.empty() || !p.scopes.empty() ||
            !p.clickHandlers.empty())
            return true;
        for (const Graphic* g : p.graphics) {
            if (g->raycastTarget()) return true;
        }
        for (const Transform* child : t->children()) stack.push_back(child);
    }
    return false;
}

void RectTransform::Changed(bool moved) {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    // Nothing laid out, drawn or hit reads a rect that is not active in the hierarchy (a layout
    // group skips inactive children), and its activation is a structure change: only the
    // rects' cache is told (templates are built inactive, and this keeps their build cheap).
    if (!gameObject().activeInHierarchy()) {
        ui->MarkRectsDirty();
        return;
    }
    const bool targets = HoldsTargets();
    if (moved) {
        ui->NoteMoved(*this, targets);
    } else if (targets) {
        ui->MarkDirty();
    } else {
        ui->MarkDrawDirty();
    }
}

void MarkUiChanged() {
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

void MarkUiDrawChanged() {
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDrawDirty();
}

void RectTransform::OnTransformChanged() {
    if (_syncing) return;
    // A direct move of the plain transform (a world-position tween, a local position set by
    // code) becomes the equivalent anchored position.
    Vector3 lp = localPosition();
    // Also called when children come and go: only a local position that really moved is news.
    if (parentRectTransform() && !(lp == _lastLocal)) {
        _lastLocal = lp;
        Rect pr = parentRect();
        Vector2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                  _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
        Vector2 base{pr.x + pr.width * a.x, pr.y + pr.height * a.y};
        Vector2 anchored{lp.x - base.x, lp.y - base.y};
        if (!(anchored == _anchoredPosition)) _anchoredPosition = anchored;
    }
    // Also called when children come and go (the scene counts those as structure changes) and
    // by setters given the values already held (a list re-applying its items' scale each frame):
    // the UI is told only of values that really changed.
    const Vector3 ls = localScale();
    const Quaternion lr = localRotation();
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const bool turned = lr.x != _seenRotation.x || lr.y != _seenRotation.y || lr.z != _seenRotation.z ||
                        lr.w != _seenRotation.w;
    const bool scaled = !same(ls, _seenScale);
    const bool moved = !same(lp, _seenPosition);
    if (!turned && !scaled && !moved) return;
    _seenPosition = lp;
    _seenScale = ls;
    _seenRotation = lr;
    // A new local position under a rect parent became the anchored position above.
    Changed(!turned && !scaled && parentRectTransform() != nullptr);
}

}  // namespace engine::ui
