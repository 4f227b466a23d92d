#pragma once
#include <functional>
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

/// The daily-income offer: collect the waiting coins as they are ("Image/GetBtn") or three
/// times as many after a rewarded video ("Image/DouBleGetBtn"); a click on the dimmed
/// background "Back" closes it without collecting.
class UIGetCoinsAds : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "UIGetCoinsAds"; }
    int GetLayerIndex() const override { return 3; }
    /// The loaded panel, or null before it is added.
    static UIGetCoinsAds* Instance();

    /// Offers `reward` coins plain and 3 × `reward` for a video; `get` and `doubelGet` collect.
    void Show(int reward, std::function<void()> get, std::function<void()> doubelGet);
    /// Closes the offer without collecting.
    void Hide();
    /// The video's answer: tripled only while the offer it was asked for is still open; a late
    /// answer after the player collected or closed it changes nothing.
    void ShowAdsBack(AdsResult result, const std::string& message);

    void OnDestroy() override;

protected:
    void OnInited() override;

private:
    void OnGet();
    void OnDoubleGet();
    void OnAdLock(bool locked);

    engine::Ref<engine::ui::Button> _back;
    engine::Ref<engine::ui::Button> _getBtn;
    engine::Ref<engine::ui::Button> _doubleGetBtn;
    engine::Ref<engine::ui::Text> _getText;
    engine::Ref<engine::ui::Text> _doubleGetText;
    std::function<void()> _get;
    std::function<void()> _doubelGet;
    std::string _placementId;
    AdOffer _offer{"UIGetCoinsAds", AdsType::OnOneDayThreeReward};
    engine::Connections _connections;
};
