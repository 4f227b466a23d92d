#pragma once
#include <memory>
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class TimerDelay;
}
class Snake;

/// Opens a moment after the snake dies and offers, for three seconds, a revive for a video
/// (at most twice a level). Without the offer, or when it runs out, the level ends: with the
/// level-complete panel when coins were collected, else straight back to the start screen.
class RevivePanel : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "RevivePanel"; }
    int GetLayerIndex() const override { return 2; }
    RevivePanel();
    ~RevivePanel() override;

    // Designer-set child paths.
    std::string ReviveButton = "ReviveButton";
    std::string CountDown = "CountDown";
    std::string NoThanksButton = "NoThanks";

    /// Seconds from the death to the offer.
    static constexpr float kShowDelay = 1.5f;
    static constexpr int kMaxRevives = 2;

    int countDownTime = 3;
    float currentTime = 0;

    void OnSnakeDied();
    void DelayShow();
    void StartCountDown(float dt);
    /// The revive button: shows a video when one is ready; nothing otherwise.
    void OnReviveAds();
    /// The video's answer: revives only while this death's offer is still open.
    void ShowAdsBack(AdsResult result, const std::string& message);
    /// The "no thanks" button: ends the offer at once, as the countdown's end does.
    void OnNoThanks();
    void ShowLevelComplete();

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void OnSnakeInited(Snake* snake);
    void StopCountDown();
    void StartCounting();
    /// The video is gone and no result came: the offer counts down again.
    void OnAdUnanswered();
    void OnAdLock(bool locked);

    engine::Ref<engine::ui::Button> _reviveButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Text> _countDown;
    engine::Ref<Snake> _snake;
    std::unique_ptr<NorkCore::TimerDelay> _delay;
    std::string _placementId;
    bool _counting = false;
    AdOffer _offer{"RevivePanel", AdsType::Revive};
    engine::Connections _connections;
};
