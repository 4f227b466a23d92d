#include "screens/income/UIGetCoinsAds.h"

#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/PlayerManager.h"
#include "screens/income/IncomeInstances.h"
#include "services/analytics/GameInfoStatManager.h"

namespace {

template <typename T>
engine::Ref<T> Child(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning("UIGetCoinsAds: no usable child at \"{}\"", path);
    return found;
}

}  // namespace

UIGetCoinsAds* UIGetCoinsAds::Instance() {
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<IncomeInstances>().getCoinsAds.Get();
}

void UIGetCoinsAds::OnInited() {
    UIPanelBase::OnInited();
    engine::Context::Current().Service<IncomeInstances>().getCoinsAds = this;
    _back = Child<engine::ui::Button>(transform(), "Back");
    _getBtn = Child<engine::ui::Button>(transform(), "Image/GetBtn");
    _doubleGetBtn = Child<engine::ui::Button>(transform(), "Image/DouBleGetBtn");
    _getText = Child<engine::ui::Text>(transform(), "Image/GetBtn/Text (1)");
    _doubleGetText = Child<engine::ui::Text>(transform(), "Image/DouBleGetBtn/Text (1)");
    if (auto* b = _back.Get()) _connections += b->onClick.Connect({this, &UIGetCoinsAds::Hide});
    if (auto* b = _getBtn.Get()) _connections += b->onClick.Connect({this, &UIGetCoinsAds::OnGet});
    if (auto* b = _doubleGetBtn.Get())
        _connections += b->onClick.Connect({this, &UIGetCoinsAds::OnDoubleGet});
    _placementId = NORKAdsManager::Instance().PlacementId("931457688", "7161");
    SetVisibleFlag(false);
}

void UIGetCoinsAds::OnDestroy() {
    if (!engine::Context::HasCurrent()) return;
    if (auto* s = engine::Context::Current().FindService<IncomeInstances>();
        s && s->getCoinsAds.Get() == this)
        s->getCoinsAds = nullptr;
}

void UIGetCoinsAds::Show(int reward, std::function<void()> get, std::function<void()> doubelGet) {
    ++_offer;
    const long long tripled = 3LL * reward;
    if (auto* t = _getText.Get()) t->SetText(Tools::CoinsIntToString(static_cast<float>(reward)));
    if (auto* t = _doubleGetText.Get()) t->SetText(Tools::CoinsIntToString(static_cast<float>(tripled)));
    _get = std::move(get);
    _doubelGet = std::move(doubelGet);
    SetVisibleFlag(true);
}

void UIGetCoinsAds::Hide() {
    SetVisibleFlag(false);
}

void UIGetCoinsAds::OnGet() {
    Hide();
    if (_get) _get();
}

void UIGetCoinsAds::OnDoubleGet() {
    engine::Log::Info("显示每日奖励广告");
    // The start is reported before the request: a facade that fails at once calls back inside
    // ShowAd, and the end must not reach the log before the start.
    GameInfoStatManager::Instance().OnInAds(AdsType::OnOneDayThreeReward,
                                            PlayerManager::GetInstance().GetGameLevel());
    engine::Ref<UIGetCoinsAds> self(this);
    const int offer = _offer;
    NORKAdsManager::Instance().ShowAd(
        [self, offer](AdsResult result, const std::string& message) {
            if (auto* panel = self.Get()) panel->ShowAdsBack(result, message, offer);
        },
        _placementId);
}

void UIGetCoinsAds::ShowAdsBack(AdsResult result, const std::string& message, int offer) {
    if (result != AdsResult::Complete && result != AdsResult::Failed) return;  // other answers are ignored
    PlayerManager& player = PlayerManager::GetInstance();
    // Every answered video is reported, also one whose offer is gone: the player did leave it.
    GameInfoStatManager::Instance().OnLeaveAds(AdsType::OnOneDayThreeReward, player.GetGameLevel(),
                                               result == AdsResult::Complete);
    if (offer != _offer || !Visible()) {
        engine::Log::Info("UIGetCoinsAds: a video answer for an offer already closed pays nothing ({})",
                          message);
        return;
    }
    // A failed video leaves the offer open: the player may try again or take the plain amount.
    if (result != AdsResult::Complete) return;
    // The video's time and the tripled income it pays are one save.
    PlayerManager::SaveBatch batch(player);
    Hide();
    player.SetUIGetCoinsLastAdsTime(player.NowText());
    if (_doubelGet) _doubelGet();
}
