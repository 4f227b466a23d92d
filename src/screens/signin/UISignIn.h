#pragma once
#include <string>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"

namespace engine::ui {
class Button;
}
namespace Tables {
class loginAwardModel;
}
class CoinItem;
class SignInItem;

/// The seven-day sign-in calendar: one gift per calendar day from table "loginAward", coins
/// multiplied by the highest level passed, the whole gift tripled through a video.
class UISignIn : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "UISignIn"; }
    int GetLayerIndex() const override { return 3; }
    static UISignIn* Instance();

    /// Recomputes the rows and buttons for today and opens the panel.
    void Show();
    /// Collects today's gift once.
    void ClickBtn();
    /// Asks for a video that triples today's gift.
    void ClickVideoBtn();
    /// The video's answer: Complete pays the triple gift while today's gift of this opening is
    /// still uncollected; anything else changes nothing.
    void OnVideoBack(AdsResult result, const std::string& message);
    /// Collects today's gift three times.
    void GetDouble();
    void Close();

    /// The row collectable in this opening, or -1.
    int CollectableIndex() const { return _index; }
    int Multiplier() const { return _multiplier; }
    const std::vector<engine::Ref<SignInItem>>& Items() const { return _items; }
    const std::string& PlacementId() const { return _placementId; }

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void Collect(int factor);
    void SetButtonsInteractable(bool on);
    void OnAdLock(bool locked);

    std::vector<engine::Ref<SignInItem>> _items;
    std::vector<const Tables::loginAwardModel*> _rows;
    engine::Ref<engine::ui::Button> _bg, _button, _videoButton;
    engine::Ref<CoinItem> _coinItem;
    int _multiplier = 1;
    int _index = -1;
    std::string _placementId;
    AdOffer _offer{"UISignIn", AdsType::OnSevenDayThreeReward};
    engine::Connections _connections;
};
