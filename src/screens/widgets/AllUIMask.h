#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelBase.h"

namespace engine::ui {
class CanvasGroup;
}

/// The full-screen fade on "LayerTop" that covers level loading. Its fades run on unscaled time,
/// so they play while the game is paused.
class AllUIMask : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "AllUIMask"; }
    int GetLayerIndex() const override { return 4; }

    /// The run's mask panel, or null before it is loaded.
    static AllUIMask* Instance();

    /// Blocks all input, fades from transparent to opaque over 0.5 s, then runs `onCom`.
    void Show(std::function<void()> onCom = {});
    /// Lets input through, fades from opaque to transparent over 1.5 s, hides, then runs `onCom`.
    void Close(std::function<void()> onCom = {});

    engine::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnInited() override;

private:
    engine::ui::CanvasGroup& Group();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::TweenPtr _fade;
};
