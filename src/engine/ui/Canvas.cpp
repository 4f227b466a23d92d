#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    // The recursion is one level deep, as rootCanvas returns a canvas with no enabled canvas above
    // it.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFactorFor(UiSystem::Get().screenSize());
}

void Canvas::UpdateRootRect() {
    auto* rt = AsRect(transform());
    if (!rt || !isRootCanvas()) return;
    Vector2 screen = UiSystem::Get().screenSize();
    float sf = scaleFactor();
    if (sf <= 0) sf = 1;
    Vector2 size = screen / sf;
    // A screen wider than the reference (a landscape window) letterboxes the UI: the canvas keeps
    // the reference's shape in the middle, and what lies beyond it is cut off when drawn.
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        const Vector2 ref = scaler->referenceResolution();
        if (ref.x > 0 && ref.y > 0) size.x = std::min(size.x, size.y * ref.x / ref.y);
    }
    if (!(rt->anchorMin() == Vector2{0.5f, 0.5f})) rt->SetAnchorMin({0.5f, 0.5f});
    if (!(rt->anchorMax() == Vector2{0.5f, 0.5f})) rt->SetAnchorMax({0.5f, 0.5f});
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->anchoredPosition() == Vector2::zero())) rt->SetAnchoredPosition({});
    Vector3 lp{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (!(rt->localPosition() == lp) && !rt->parent()) rt->SetLocalPosition(lp);
    Vector3 ls{sf, sf, 1.0f};
    if (!(rt->localScale() == ls)) rt->SetLocalScale(ls);
}

void Canvas::Awake() {
    _sequence = UiSystem::Get().NextSequence();
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (Context::HasCurrent()) UiSystem::Get().RemoveCanvas(this);
}

void Canvas::Changed() {
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

}  // namespace engine::ui
