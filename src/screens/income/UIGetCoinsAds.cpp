#include "screens/income/UIGetCoinsAds.h"

#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"

using NorkCore::AppExtMethod;

UIGetCoinsAds* UIGetCoinsAds::Instance() {
    return NorkCore::PanelInstance<UIGetCoinsAds>::Get();
}

void UIGetCoinsAds::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<UIGetCoinsAds>::Set(this);
    _back = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "Back", "UIGetCoinsAds");
    _getBtn = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "Image/GetBtn", "UIGetCoinsAds");
    _doubleGetBtn =
        AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "Image/DouBleGetBtn", "UIGetCoinsAds");
    _getText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "Image/GetBtn/Text (1)",
                                                              "UIGetCoinsAds");
    _doubleGetText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(
        &transform(), "Image/DouBleGetBtn/Text (1)", "UIGetCoinsAds");
    if (auto* b = _back.Get()) _connections += b->onClick.Connect({this, &UIGetCoinsAds::Hide});
    if (auto* b = _getBtn.Get()) _connections += b->onClick.Connect({this, &UIGetCoinsAds::OnGet});
    if (auto* b = _doubleGetBtn.Get())
        _connections += b->onClick.Connect({this, &UIGetCoinsAds::OnDoubleGet});
    _placementId = NORKAdsManager::Instance().PlacementId("931457688", "7161");
    _connections += _offer.LockChanged.Connect({this, &UIGetCoinsAds::OnAdLock});
    SetVisibleFlag(false);
}

void UIGetCoinsAds::OnDestroy() {
    NorkCore::PanelInstance<UIGetCoinsAds>::Release(this);
}

void UIGetCoinsAds::Show(int reward, std::function<void()> get, std::function<void()> doubelGet) {
    _offer.Open();
    const long long tripled = 3LL * reward;
    if (auto* t = _getText.Get()) t->SetText(Tools::CoinsIntToString(static_cast<float>(reward)));
    if (auto* t = _doubleGetText.Get()) t->SetText(Tools::CoinsIntToString(static_cast<float>(tripled)));
    _get = std::move(get);
    _doubelGet = std::move(doubelGet);
    SetVisibleFlag(true);
}

void UIGetCoinsAds::Hide() {
    _offer.Settle();
    SetVisibleFlag(false);
}

void UIGetCoinsAds::OnGet() {
    if (!_offer.Unsettled() || _offer.Locked()) return;
    Hide();
    if (_get) _get();
}

void UIGetCoinsAds::OnDoubleGet() {
    engine::Log::Info("显示每日奖励广告");
    _offer.Show(this, &UIGetCoinsAds::ShowAdsBack, _placementId, PlayerManager::GetInstance().GetGameLevel());
}

void UIGetCoinsAds::OnAdLock(bool locked) {
    for (const auto& ref : {_back, _getBtn, _doubleGetBtn})
        if (auto* b = ref.Get()) b->SetInteractable(!locked);
}

void UIGetCoinsAds::ShowAdsBack(AdsResult result, const std::string& message) {
    // A failed video leaves the offer open: the player may try again or take the plain amount.
    if (_offer.Answer(result, message) != AdOffer::Outcome::Pay) return;
    PlayerManager& player = PlayerManager::GetInstance();
    // The video's time and the tripled income it pays are one save.
    PlayerManager::SaveBatch batch(player);
    Hide();
    player.SetUIGetCoinsLastAdsTime(player.NowText());
    if (_doubelGet) _doubelGet();
}
