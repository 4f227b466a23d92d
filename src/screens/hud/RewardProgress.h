#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelBase.h"

namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class CoreEvent;
}

/// The coin bar of a running level: the stars collected against the level's requirement, as a
/// slider, a count and a percentage line; it glows and announces the pass once the requirement
/// is met, fades in at a level start and out at a pass or exit, and refills in the death form
/// of the level end.
class RewardProgress : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "RewardProgress"; }
    int GetLayerIndex() const override { return 2; }
    /// The live instance of the current context, or null.
    static RewardProgress* Instance();
    /// World position of the coin icon (flying coins aim at it); the origin without a bar.
    static engine::Vector3 GetCoinPos();
    /// The whole percent of `count` against `requirement`, at most 100 (100 without a requirement).
    static int Percent(int count, int requirement);
    /// The percentage line for `percent` in the current language.
    static std::string ProgressText(int percent);

    void OnDestroy() override;

    /// Back to an empty bar for the level's requirement.
    void Set();
    void UpdateView(int count);
    void UpdateNow();
    void OnGameStart();
    void OnLevelPass(int levelId);
    void OnLeaveGame();
    void OnLevelComplete(NorkCore::CoreEvent& event);

    /// Anchored y of the bar during play and in the death form of the level end.
    static constexpr float kPlayY = 780;
    static constexpr float kCompleteY = 362;

    /// Child paths of the three designer-set widgets (resolved when the panel is inited).
    std::string CoinSliderPath = "CoinSlider", CoinTextPath = "CoinText", CoinProgressPath = "CoinProgress";
    engine::Ref<engine::ui::Slider> CoinSlider;
    engine::Ref<engine::ui::Text> CoinText;
    engine::Ref<engine::ui::Text> CoinProgress;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> glow;
    engine::Ref<engine::Transform> coinImage;
    /// The glow flash is running.
    bool IsGlowing() const { return _glowTween && _glowTween->IsActive(); }

protected:
    void OnInited() override;

private:
    int Requirement() const;
    void FadeOut(float duration);

    engine::TweenPtr _fadeTween, _fillTween, _glowTween;
    bool _subscribed = false;
};
