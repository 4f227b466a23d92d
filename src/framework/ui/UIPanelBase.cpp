#include "framework/ui/UIPanelBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/GameApplication.h"

namespace NorkCore {

void UIPanelBase::Init(UIEventCenter* uiEventCenter) {
    _uiEventCenter = uiEventCenter;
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
