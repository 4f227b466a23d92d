#pragma once
#include <memory>
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}
namespace NorkCore {
class TimerDelay;
}
class Snake;

/// The wave announcements in the middle of the screen: the next-wave notice zooms in, the
/// big-wave notice blinks; each comes 2 seconds after its call and goes 3 seconds later,
/// on game time.
class PromptCenter : public NorkCore::UIPanelBase {
public:
    PromptCenter();
    ~PromptCenter() override;
    std::string_view TypeName() const override { return "PromptCenter"; }
    int GetLayerIndex() const override { return 4; }
    /// The live instance of the current context, or null.
    static PromptCenter* Instance();

    void ShowWaveText();
    void ShowBigWave();
    void OnThisRest();
    void ReviveGame();
    void OnDie();

    /// Seconds from the call to the notice, and how long a notice stays.
    static constexpr float kLeadTime = 2, kShowTime = 3;

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void OnSnakeInited(Snake* snake);
    void WaveIn();
    void BigWaveIn();
    static void SetActive(engine::Ref<engine::GameObject>& go, bool on);

    engine::Ref<engine::GameObject> _waveText, _bigWaveText;
    engine::Ref<engine::ui::CanvasGroup> _frame;
    std::unique_ptr<NorkCore::TimerDelay> _waveLead, _bigLead, _waveTimer, _bigTimer;
    engine::TweenPtr _scaleTween, _frameTween;
    engine::Ref<Snake> _snake;
    engine::Connections _connections;
};
