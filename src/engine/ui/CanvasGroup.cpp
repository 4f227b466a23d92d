#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
template <typename T>
void Assign(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkUiChanged();
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    Assign(_alpha, a < 0 ? 0.0f : (a > 1 ? 1.0f : a));
}
void CanvasGroup::SetInteractable(bool v) {
    Assign(_interactable, v);
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
    Assign(_blocksRaycasts, v);
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
    Assign(_ignoreParentGroups, v);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->isRectTransform()) continue;
        const auto* rt = static_cast<const RectTransform*>(t);
        if (CanvasGroup* g = rt->parts().group) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            if (g->ignoreParentGroups()) return s;
        }
    }
    return s;
}

}  // namespace engine::ui
