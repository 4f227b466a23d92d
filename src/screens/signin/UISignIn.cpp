#include "screens/signin/UISignIn.h"

#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/PanelInstance.h"
#include "profile/PlayerManager.h"
#include "profile/SignInCalendar.h"
#include "screens/signin/SignInItem.h"
#include "screens/widgets/CoinFlyIn.h"
#include "screens/widgets/RewardToast.h"
#include "tables/loginAwardModel.h"

namespace {

engine::ui::Button* ButtonAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button) engine::Log::Warning("UISignIn: no button at \"{}\"", path);
    return button;
}

}  // namespace

UISignIn* UISignIn::Instance() {
    return NorkCore::PanelInstance<UISignIn>::Get();
}

void UISignIn::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<UISignIn>::Set(this);
    if (engine::Transform* list = transform().Find("SignBg/Itmes")) {
        for (engine::Transform* child : list->children())
            if (auto* item = child->gameObject().GetComponent<SignInItem>()) _items.emplace_back(item);
    }
    if (_items.size() != SignInCalendar::kDays)
        engine::Log::Warning("UISignIn: {} rows under \"SignBg/Itmes\", the calendar has {} days",
                             _items.size(), SignInCalendar::kDays);
    for (int i = 0; i < SignInCalendar::kDays; ++i) _rows.push_back(SignInCalendar::Row(i));
    _bg = ButtonAt(transform(), "Bg");
    _button = ButtonAt(transform(), "SignBg/BtnGround/Button");
    _videoButton = ButtonAt(transform(), "SignBg/BtnGround/Button (1)");
    if (auto* b = _bg.Get()) _connections += b->onClick.Connect({this, &UISignIn::Close});
    if (auto* b = _button.Get()) _connections += b->onClick.Connect({this, &UISignIn::ClickBtn});
    if (auto* b = _videoButton.Get()) _connections += b->onClick.Connect({this, &UISignIn::ClickVideoBtn});
    _placementId = NORKAdsManager::Instance().PlacementId("931457466", "7162");
    _connections += _offer.LockChanged.Connect({this, &UISignIn::OnAdLock});
    SetVisibleFlag(false);
}

void UISignIn::OnDestroy() {
    NorkCore::PanelInstance<UISignIn>::Release(this);
}

void UISignIn::Show() {
    SignInCalendar calendar(PlayerManager::GetInstance());
    _multiplier = calendar.CoinMultiplier();
    _index = -1;
    for (int i = 0; i < SignInCalendar::kDays; ++i) {
        const SignTpye state = calendar.State(i);
        if (state == SignTpye::Get) _index = i;
        if (i < static_cast<int>(_items.size())) {
            if (auto* item = _items[i].Get()) item->Show(_rows[i], state, _multiplier);
        }
    }
    _offer.Open();
    if (_index < 0) _offer.Settle();
    SetButtonsInteractable(_index >= 0);
    if (auto* b = _videoButton.Get())
        b->gameObject().SetActive(NORKAdsManager::Instance().GetAdIsReady(_placementId));
    SetVisibleFlag(true);
}

void UISignIn::SetButtonsInteractable(bool on) {
    if (auto* b = _button.Get()) b->SetInteractable(on);
    if (auto* b = _videoButton.Get()) b->SetInteractable(on);
}

void UISignIn::OnAdLock(bool locked) {
    SetButtonsInteractable(!locked && _offer.Unsettled());
    if (auto* b = _bg.Get()) b->SetInteractable(!locked);
}

void UISignIn::ClickBtn() {
    if (!_offer.Unsettled() || _offer.Locked()) return;
    _offer.Settle();
    Collect(1);
}

void UISignIn::ClickVideoBtn() {
    _offer.Show(this, &UISignIn::OnVideoBack, _placementId, PlayerManager::GetInstance().GetGameLevel());
}

void UISignIn::OnVideoBack(AdsResult result, const std::string& message) {
    // A failed video leaves the buttons as they were.
    if (_offer.Answer(result, message) == AdOffer::Outcome::Pay) GetDouble();
}

void UISignIn::GetDouble() {
    Collect(3);
}

void UISignIn::Collect(int factor) {
    // A video that answers after the day was collected by the button pays nothing.
    if (_index < 0 || _index >= SignInCalendar::kDays) return;
    // The day is copied and _index cleared before anything is paid. A second click, or a video
    // answer arriving after the button was used, then finds -1 and stops at the guard above.
    const int index = _index;
    _index = -1;
    SetButtonsInteractable(false);
    const Tables::loginAwardModel* row = _rows[index];
    if (!row) return;
    const SignInCalendar::Gift gift = SignInCalendar::GiftOf(*row, factor, _multiplier);
    SignInItem* item = index < static_cast<int>(_items.size()) ? _items[index].Get() : nullptr;
    if (gift.diamonds) {
        RewardToast::Diamonds(std::to_string(gift.amount));
    } else {
        RewardToast::Coins(std::to_string(gift.amount));
    }
    SignInCalendar(PlayerManager::GetInstance()).Collect(index, gift);
    // Only coins have the fly-in. It starts at the day's item, or at the panel's own position when
    // that day has no item.
    if (!gift.diamonds)
        CoinFlyIn::ToCoinCounter(_canvas, _coinItem, (item ? item->transform() : transform()).position());
    // The mark is set directly because Show, which would redraw the items, does not run again
    // after a payment.
    if (item) item->ShowCollected();
}

void UISignIn::Close() {
    _offer.Settle();
    SetVisibleFlag(false);
}
