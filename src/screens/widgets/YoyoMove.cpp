#include "screens/widgets/YoyoMove.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

void YoyoMove::Awake() {
    if (engine::ui::RectTransform* rect = engine::ui::AsRect(transform()))
        _rest = rect->anchoredPosition();
    else
        engine::Log::Warning("YoyoMove on \"{}\": not a UI object", name());
}

void YoyoMove::OnEnable() {
    engine::ui::RectTransform* rect = engine::ui::AsRect(transform());
    if (!rect) return;
    rect->SetAnchoredPosition(_rest);
    // Real time: the tutorial pages show over a level paused at time scale 0.
    _tween = engine::DOAnchorPos(*rect, _rest + offset, duration)
                 ->SetEase(engine::Ease::InOutSine)
                 ->SetLoops(-1, engine::LoopType::Yoyo)
                 ->SetDelay(delay)
                 ->SetUpdate(true);
}

void YoyoMove::OnDisable() {
    if (_tween) _tween->Kill();
    _tween.reset();
    if (engine::ui::RectTransform* rect = engine::ui::AsRect(transform())) rect->SetAnchoredPosition(_rest);
}
