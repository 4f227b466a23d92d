/*
 * Offers a video for diamonds and pays once it is reported complete. Show reads how many videos
 * are left and sets the button to match; a click reports the ad to analytics and asks
 * NORKAdsManager to play it. The answer arrives in OnVideoBack, which pays, refreshes the count
 * and reports how the ad ended. The current panel is kept in a context service, where Instance
 * looks it up.
 */
#include "screens/diamonds/GetDiamondPanel.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/DiamondVideos.h"
#include "profile/PlayerManager.h"
#include "screens/widgets/RewardToast.h"
#include "services/analytics/GameInfoStatManager.h"

namespace {

// Kept as a context service, so each context has its own reference, empty until OnInited fills it.
struct GetDiamondPanelSlot {
    engine::Ref<GetDiamondPanel> instance;
};

template <typename T>
T* Child(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning("GetDiamondPanel: no usable child at \"{}\"", path);
    return found;
}

/// "{0}" in `pattern` replaced by `n`.
std::string WithCount(std::string pattern, int n) {
    // Replaces the first "{0}" only: "{0} left" with 2 becomes "2 left". A pattern without the
    // mark comes back unchanged.
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(n));
    return pattern;
}

}  // namespace

GetDiamondPanel* GetDiamondPanel::Instance() {
    // Callers must expect null, both when no context is current and when no panel has registered
    // yet.
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<GetDiamondPanelSlot>().instance.Get();
}

void GetDiamondPanel::OnInited() {
    UIPanelBase::OnInited();
    engine::Context::Current().Service<GetDiamondPanelSlot>().instance = this;
    _close = Child<engine::ui::Button>(transform(), "CloseBtn");
    _button = Child<engine::ui::Button>(transform(), "BG/Button");
    _text = Child<engine::ui::Text>(transform(), "BG/Text");
    if (auto* b = _close.Get()) _connections += b->onClick.Connect({this, &GetDiamondPanel::Close});
    if (auto* b = _button.Get()) _connections += b->onClick.Connect({this, &GetDiamondPanel::ClickBtn});
    _placementId = NORKAdsManager::Instance().PlacementId("931457262", "7266");
    SetVisibleFlag(false);
}

void GetDiamondPanel::OnDestroy() {
    auto* slot = engine::Context::HasCurrent() ? engine::Context::Current().FindService<GetDiamondPanelSlot>()
                                               : nullptr;
    // Clears the slot only while it still points here, so a newer panel that registered in the
    // meantime keeps its place.
    if (slot && slot->instance.Get() == this) slot->instance = nullptr;
}

void GetDiamondPanel::Show() {
    endCount = DiamondVideos(PlayerManager::GetInstance()).LeftToday();
    if (auto* t = _text.Get())
        t->SetText(WithCount(RewardToast::Chinese() ? "今日剩余{0}次" : "{0} left", endCount));
    if (auto* b = _button.Get()) b->SetInteractable(endCount > 0);
    SetVisibleFlag(true);
}

void GetDiamondPanel::ClickBtn() {
    if (endCount <= 0) return;
    NORKAdsManager& ads = NORKAdsManager::Instance();
    if (!ads.GetAdIsReady(_placementId)) return;
    // Reported before the request: a facade that fails at once answers inside ShowAd.
    GameInfoStatManager::Instance().OnInAds(AdsType::OnGetDiamond,
                                            PlayerManager::GetInstance().GetGameLevel());
    ads.ShowAd(
        [self = engine::Ref<GetDiamondPanel>(this)](AdsResult result, const std::string& message) {
            // The answer can come after the panel is gone, so the callback holds a Ref and tests
            // it instead of using a captured this.
            if (auto* panel = self.Get()) panel->OnVideoBack(result, message);
        },
        _placementId);
}

void GetDiamondPanel::OnVideoBack(AdsResult result, const std::string&) {
    PlayerManager& player = PlayerManager::GetInstance();
    if (result == AdsResult::Failed) {
        // A failed video keeps the allowance.
        GameInfoStatManager::Instance().OnLeaveAds(AdsType::OnGetDiamond, player.GetGameLevel(), false);
        return;
    }
    // Only Complete goes on to the payment; another result that reaches this line leaves the panel
    // open and the count as it was.
    if (result != AdsResult::Complete) return;
    SetVisibleFlag(false);
    // Reward is given the count cached in endCount, which is then read back from the profile so
    // that the next ClickBtn tests the current number.
    DiamondVideos(player).Reward(endCount);
    endCount = player.GetADSDiamondCout();
    RewardToast::Diamonds(std::to_string(DiamondVideos::kDiamondsPerVideo));
    GameInfoStatManager::Instance().OnLeaveAds(AdsType::OnGetDiamond, player.GetGameLevel(), true);
}

void GetDiamondPanel::Close() {
    SetVisibleFlag(false);
}
