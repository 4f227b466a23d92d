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

namespace {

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
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(n));
    return pattern;
}

}  // namespace

GetDiamondPanel* GetDiamondPanel::Instance() {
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
    _connections += _offer.LockChanged.Connect({this, &GetDiamondPanel::OnAdLock});
    SetVisibleFlag(false);
}

void GetDiamondPanel::OnDestroy() {
    auto* slot = engine::Context::HasCurrent() ? engine::Context::Current().FindService<GetDiamondPanelSlot>()
                                               : nullptr;
    if (slot && slot->instance.Get() == this) slot->instance = nullptr;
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
