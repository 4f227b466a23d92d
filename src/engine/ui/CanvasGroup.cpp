#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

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
