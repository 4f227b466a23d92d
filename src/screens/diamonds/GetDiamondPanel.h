#pragma once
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

/// Free diamonds: 10 per rewarded video, at most twice per calendar day.
class GetDiamondPanel : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "GetDiamondPanel"; }
    int GetLayerIndex() const override { return 3; }
    static GetDiamondPanel* Instance();

    /// Restores the allowance on a new day, shows the videos left and opens the panel.
    void Show();
    /// Starts a video when one is ready; does nothing otherwise.
    void ClickBtn();
    /// The video's answer: Complete pays 10 diamonds and uses one video of today's allowance,
    /// once per opening of the panel and only while it is open.
    void OnVideoBack(AdsResult result, const std::string& message);
    void Close();

    /// Videos left today as of the last Show.
    int endCount = 0;

    const std::string& PlacementId() const { return _placementId; }

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void OnAdLock(bool locked);

    engine::Ref<engine::ui::Button> _close, _button;
    engine::Ref<engine::ui::Text> _text;
    std::string _placementId;
    AdOffer _offer{"GetDiamondPanel", AdsType::OnGetDiamond};
    engine::Connections _connections;
};
