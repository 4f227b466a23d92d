#include "screens/diamonds/GetDiamondPanel.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/DiamondVideos.h"
#include "profile/PlayerManager.h"
#include "screens/widgets/RewardToast.h"

using NorkCore::AppExtMethod;

namespace {

/// "{0}" in `pattern` replaced by `n`.
std::string WithCount(std::string pattern, int n) {
    // Replaces the first "{0}" only: "{0} left" with 2 becomes "2 left". A pattern without the
    // mark comes back unchanged.
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(n));
    return pattern;
}

}  // namespace

GetDiamondPanel* GetDiamondPanel::Instance() {
    return NorkCore::PanelInstance<GetDiamondPanel>::Get();
}

void GetDiamondPanel::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<GetDiamondPanel>::Set(this);
    _close = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "CloseBtn", "GetDiamondPanel");
    _button = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "BG/Button", "GetDiamondPanel");
    _text = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "BG/Text", "GetDiamondPanel");
    if (auto* b = _close.Get()) _connections += b->onClick.Connect({this, &GetDiamondPanel::Close});
    if (auto* b = _button.Get()) _connections += b->onClick.Connect({this, &GetDiamondPanel::ClickBtn});
    _placementId = NORKAdsManager::Instance().PlacementId("931457262", "7266");
    _connections += _offer.LockChanged.Connect({this, &GetDiamondPanel::OnAdLock});
    SetVisibleFlag(false);
}

void GetDiamondPanel::OnDestroy() {
    NorkCore::PanelInstance<GetDiamondPanel>::Release(this);
}

void GetDiamondPanel::Show() {
    endCount = DiamondVideos(PlayerManager::GetInstance()).LeftToday();
    if (auto* t = _text.Get())
        t->SetText(WithCount(RewardToast::Chinese() ? "今日剩余{0}次" : "{0} left", endCount));
    _offer.Open();
    if (endCount <= 0) _offer.Settle();
    if (auto* b = _button.Get()) b->SetInteractable(endCount > 0);
    SetVisibleFlag(true);
}

void GetDiamondPanel::ClickBtn() {
    if (endCount <= 0) return;
    _offer.Show(this, &GetDiamondPanel::OnVideoBack, _placementId,
                PlayerManager::GetInstance().GetGameLevel());
}

void GetDiamondPanel::OnAdLock(bool locked) {
    if (auto* b = _button.Get()) b->SetInteractable(!locked && endCount > 0);
    if (auto* b = _close.Get()) b->SetInteractable(!locked);
}

void GetDiamondPanel::OnVideoBack(AdsResult result, const std::string& message) {
    // A failed video keeps the allowance.
    if (_offer.Answer(result, message) != AdOffer::Outcome::Pay) return;
    PlayerManager& player = PlayerManager::GetInstance();
    SetVisibleFlag(false);
    DiamondVideos(player).Reward(endCount);
    endCount = player.GetADSDiamondCout();
    RewardToast::Diamonds(std::to_string(DiamondVideos::kDiamondsPerVideo));
}

void GetDiamondPanel::Close() {
    _offer.Settle();
    SetVisibleFlag(false);
}
