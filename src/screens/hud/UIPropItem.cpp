/*
 * Shows an icon whose fill image drains linearly over a given duration and then deactivates the
 * object. The same icon can be started again at any moment, which restarts it from full.
 */
#include "screens/hud/UIPropItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

engine::ui::Image* UIPropItem::Fill() {
    if (!_fill) {
        if (engine::Transform* t = transform().Find("Image"))
            _fill = t->gameObject().GetComponent<engine::ui::Image>();
    }
    return _fill.Get();
}

void UIPropItem::PropStart(float durationtime) {
    _duration = durationtime;
    transform().SetAsLastSibling();
    // The earlier tween must end first, or its completion would hide the icon in the middle of the
    // new run.
    if (_tween) _tween->Kill();
    _tween.reset();
    engine::ui::Image* fill = Fill();
    if (fill) fill->SetFillAmount(1);
    gameObject().SetActive(true);
    if (!fill) return;
    _tween = engine::DOFillAmount(*fill, 0, durationtime)->SetEase(engine::Ease::Linear)->OnComplete([this] {
        gameObject().SetActive(false);
    });
}

void UIPropItem::OnDestroy() {
    // The completion callback uses this object, so the tween must not outlive it.
    if (_tween) _tween->Kill();
}
