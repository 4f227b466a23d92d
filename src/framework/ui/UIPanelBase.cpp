#include "framework/ui/UIPanelBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/GameApplication.h"

namespace NorkCore {

void UIPanelBase::Init(UIEventCenter* uiEventCenter) {
    _uiEventCenter = uiEventCenter;
    // Every panel is a unit of keyboard and controller focus; a template may bring its own
    // scope naming the main and back elements.
    if (!gameObject().GetComponent<engine::ui::FocusScope>())
        gameObject().AddComponent<engine::ui::FocusScope>();
    if (auto* app = GameApplication::CurrentApplication()) _canvas = app->AppUiCanvas;
    OnInited();
}

engine::ui::RectTransform* UIPanelBase::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::ui::AsRect(transform());
    return _rectTransform.Get();
}

void UIPanelBase::SetVisible() {
    gameObject().SetActive(_visible);
}

}  // namespace NorkCore
