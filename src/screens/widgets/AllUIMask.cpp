#include "screens/widgets/AllUIMask.h"

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PanelInstance.h"

AllUIMask* AllUIMask::Instance() {
    return NorkCore::PanelInstance<AllUIMask>::Get();
}

void AllUIMask::Awake() {
    NorkCore::PanelInstance<AllUIMask>::Set(this);
    Group();
}

void AllUIMask::OnDestroy() {
    if (_fade) _fade->Kill();
    NorkCore::PanelInstance<AllUIMask>::Release(this);
}

void AllUIMask::OnInited() {
    UIPanelBase::OnInited();
    SetVisibleFlag(false);
}

// Finds the group or adds one, then caches it; Awake calls this so that canvasGroup() has a value
// from then on.
engine::ui::CanvasGroup& AllUIMask::Group() {
    if (!_canvasGroup) {
        _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    return *_canvasGroup;
}

void AllUIMask::Show(std::function<void()> onCom) {
    // A fade still running is finished first, so every caller's callback runs exactly once and
    // the older fade cannot overwrite this one later.
    if (_fade) _fade->Kill(true);
    engine::ui::CanvasGroup& group = Group();
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);
    // Must follow the kill above, since completing a Close fade clears this flag.
    SetVisibleFlag(true);
    _fade = engine::DOFade(group, 1.0f, 0.5f)
                ->SetEase(engine::Ease::Linear)
                ->SetUpdate(true)
                ->OnComplete([onCom = std::move(onCom)] {
                    if (onCom) onCom();
                });
}

void AllUIMask::Close(std::function<void()> onCom) {
    if (_fade) _fade->Kill(true);
    engine::ui::CanvasGroup& group = Group();
    group.SetBlocksRaycasts(false);
    group.SetAlpha(1.0f);
    engine::Ref<AllUIMask> self = this;
    _fade = engine::DOFade(group, 0.0f, 1.5f)
                ->SetEase(engine::Ease::Linear)
                ->SetUpdate(true)
                ->OnComplete([self, onCom = std::move(onCom)] {
                    // The flag is cleared before the callback, so hiding cannot undo what onCom
                    // makes visible.
                    if (AllUIMask* mask = self.Get()) mask->SetVisibleFlag(false);
                    if (onCom) onCom();
                });
}
