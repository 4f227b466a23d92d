#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class CoreEvent;
class SoundHelp;
}  // namespace NorkCore
class CoinItem;
class SlotItem;
class TriggerWin;

/// The level's end: pays the level's coin reward (all of it after a pass, the collected share
/// after a death), once normally or tripled through a video, fills the grand-reward bar by 20
/// and grants the energy bonus on a level's first finish. The coins fly into the top bar and the
/// player goes back to the start screen.
class LevelComplete : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "LevelComplete"; }
    int GetLayerIndex() const override { return 2; }

    // Designer-set child paths.
    std::string NormalCollect = "NormalCollect";
    std::string VideoCollect = "VideoCollect";
    std::string GrandRewardButton = "GrandRewardButton";
    std::string CollectText = "NormalCollect/Text";
    std::string VideoText = "VideoCollect/Text";
    std::string Mask = "Mask";

    int rewardCount = 0;
    int bigRewardCount = 0;
    int collectWave = 1;

    void OnLevelPass(int levelId);
    void OnLevelComplete(NorkCore::CoreEvent& event);
    void Show();
    void OnNormalCollect();
    void OnVideoCollect();
    /// The triple video's answer: pays only while this level end is still uncollected.
    void GetDoubleReward(AdsResult result, const std::string& message);
    void OnGrandReward();
    /// The slot machine's result: the grand reward times the item's multiplier.
    void OnSlotResult(const SlotItem& item);
    void OnMoveComplete();

    const std::string& PlacementId() const { return _placementId; }

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    /// Shows the title of the level end's form: passed or failed.
    void SetTitle(const char* term);
    void OnPlayAniStart();
    void PlayAni();
    void SpawnCoinWave();
    void Toast(int amount) const;
    int CoinAward(int levelId) const;
    void OnAdLock(bool locked);

    engine::Ref<engine::ui::Button> _normalCollect, _videoCollect, _grandRewardButton;
    engine::Ref<engine::ui::Text> _collectText, _videoText, _vigorText;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::ui::Slider> _grandSlider;
    engine::Ref<engine::Transform> _caption;
    engine::Ref<engine::ui::CanvasGroup> _addVigor;
    engine::Ref<CoinItem> _coinItem;
    engine::Ref<TriggerWin> _triggerWin;
    engine::Ref<NorkCore::SoundHelp> _sound;
    std::string _placementId;
    AdOffer _offer{"LevelComplete", AdsType::OnLevelPassThreeReward};
    engine::Connections _connections;
};
