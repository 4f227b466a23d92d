/*
 * Creates one full-size container under the canvas and keeps a list of the panels placed in it.
 * The list holds references, not ownership, and is separate from the scene hierarchy: taking a
 * panel off the list leaves it under the container.
 */
#include "framework/ui/UILayer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanelBase.h"

namespace NorkCore {

UILayer::UILayer(engine::ui::Canvas& canvas, const std::string& name) : _canvas(&canvas) {
    auto rect = std::make_unique<engine::ui::RectTransform>();
    // Taken before ownership moves to the new scene object, which keeps the rectangle alive for
    // the calls below.
    engine::ui::RectTransform* r = rect.get();
    canvas.gameObject().scene().CreateGameObject(name, std::move(rect), &canvas.transform());
    r->gameObject().SetLayer(canvas.gameObject().layer());
    // Zero inset and size from the left, then the top edge; anchors over the whole canvas.
    r->SetInsetAndSizeFromParentEdge(0, 0, 0);
    r->SetInsetAndSizeFromParentEdge(2, 0, 0);
    // Corner anchors with zero size delta and offset make the container follow the canvas at every
    // size.
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    _uiContainer = r;
}

void UILayer::AddElement(UIPanelBase& panel) {
    if (auto* c = _uiContainer.Get()) panel.transform().SetParent(c, false);
    // Adding a panel twice lists it twice, and RemoveElement erases one entry per call.
    _elementList.emplace_back(&panel);
}

void UILayer::RemoveElement(UIPanelBase& panel) {
    auto it = std::find(_elementList.begin(), _elementList.end(), engine::Ref<UIPanelBase>(&panel));
    if (it != _elementList.end()) _elementList.erase(it);
}

std::vector<UIPanelBase*> UILayer::GetAllElements() const {
    std::vector<UIPanelBase*> out;
    for (const auto& r : _elementList) {
        // Entries for destroyed panels stay in the list and are skipped here.
        if (auto* p = r.Get()) out.push_back(p);
    }
    return out;
}

void UILayer::SetVisible(bool visible) {
    if (auto* c = _uiContainer.Get()) c->gameObject().SetActive(visible);
}

}  // namespace NorkCore
