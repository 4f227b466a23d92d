#include "screens/levelend/LevelComplete.h"

#include <algorithm>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/tools/Tools.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundHelp.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIEventCenter.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/levels/LevelSelectList.h"
#include "screens/start/ScreenEvents.h"
#include "screens/start/TopItems.h"
#include "screens/widgets/CoinItem.h"
#include "screens/widgets/UIMsgHint.h"
#include "services/analytics/GameInfoStatManager.h"
#include "slots/TriggerWin.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

using NorkCore::AppExtMethod;

namespace {

constexpr int kTopItemsId = 5;
constexpr int kTriggerWinId = 11;
constexpr int kGrandStep = 20;
constexpr const char* kPassedTitle = "End/Title";
constexpr const char* kFailedTitle = "End/FailedTitle";

const Tables::level_awardModel* AwardRow(int levelId) {
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", levelId);
    if (!row) engine::Log::Warning("LevelComplete: no \"level_award\" row for level {}", levelId);
    return row;
}

// Grows the widget to full size from whatever scale it has, so SetScale0 has to run first. With no
// widget there is no tween and done is never called.
void ScaleIn(engine::Component* widget, float delay, engine::Tween::Callback done = {}) {
    if (!widget) return;
    auto tween = engine::DOScale(widget->transform(), 1.0f, 0.5f)
                     ->SetEase(engine::Ease::OutBack)
                     ->SetDelay(delay)
                     ->SetUpdate(true);
    if (done) tween->OnComplete(std::move(done));
}

void SetScale0(engine::Component* widget) {
    if (!widget) return;
    // A tween left from an earlier showing would scale the widget up again after the reset.
    engine::DOKill(widget->transform());
    widget->transform().SetLocalScale({0, 0, 0});
}

}  // namespace

void LevelComplete::OnInited() {
    UIPanelBase::OnInited();
    SetVisibleFlag(false);
    if (_uiEventCenter)
        _uiEventCenter->AddEventListener(LevelCompleteEvent::LevelComplete,
                                         {this, &LevelComplete::OnLevelComplete});
    _normalCollect =
        AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), NormalCollect, "LevelComplete");
    _videoCollect =
        AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), VideoCollect, "LevelComplete");
    _grandRewardButton =
        AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), GrandRewardButton, "LevelComplete");
    if (auto* b = _normalCollect.Get())
        _connections += b->onClick.Connect({this, &LevelComplete::OnNormalCollect});
    if (auto* b = _videoCollect.Get())
        _connections += b->onClick.Connect({this, &LevelComplete::OnVideoCollect});
    if (auto* b = _grandRewardButton.Get())
        _connections += b->onClick.Connect({this, &LevelComplete::OnGrandReward});
    _collectText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), CollectText, "LevelComplete");
    _videoText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), VideoText, "LevelComplete");
    if (engine::Transform* t = transform().Find(Mask)) _mask = &t->gameObject();
    _connections += PlayManager::GetInstance().LevelPassEvent.Connect({this, &LevelComplete::OnLevelPass});
    _grandSlider =
        AppExtMethod::GetChildOrWarn<engine::ui::Slider>(&transform(), "GrandSlider", "LevelComplete");
    _caption = transform().Find("Text");
    _addVigor =
        AppExtMethod::GetChildOrWarn<engine::ui::CanvasGroup>(&transform(), "AddVigor", "LevelComplete");
    _vigorText =
        AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "AddVigor/Text", "LevelComplete");
    _sound = gameObject().GetComponent<NorkCore::SoundHelp>();
    _placementId = NORKAdsManager::Instance().PlacementId("931457206", "7160");
    _connections += _offer.LockChanged.Connect({this, &LevelComplete::OnAdLock});
}

void LevelComplete::OnDestroy() {
    if (_uiEventCenter)
        _uiEventCenter->RemoveListener(LevelCompleteEvent::LevelComplete,
                                       {this, &LevelComplete::OnLevelComplete});
}

void LevelComplete::OnLevelPass(int levelId) {
    GameInfoStatManager::Instance().OnLevelPass(levelId);
    rewardCount = CoinAward(levelId);
    SetTitle(kPassedTitle);
    Show();
    if (auto* s = _sound.Get()) s->PlaySound();
}

int LevelComplete::CoinAward(int levelId) const {
    const auto* row = AwardRow(levelId);
    return row ? row->coin_award : 0;
}

void LevelComplete::OnLevelComplete(NorkCore::CoreEvent&) {
    if (LevelSelectList* list = LevelSelectList::Instance()) list->LevelFail();
    PlayManager& play = PlayManager::GetInstance();
    const int requirement = play.GetPassRewardCount();
    // The coin bar resets on this same event; the share is taken from the count it is about to
    // refill to, which is the collected count capped at the requirement.
    const int collected = std::min(RewardManager::GetInstance().GetRewardCount(), requirement);
    const long long award = CoinAward(play.GetCurrentLevelId());
    rewardCount = requirement > 0 ? static_cast<int>(collected * award / requirement) : 0;
    SetTitle(kFailedTitle);
    Show();
}

void LevelComplete::Show() {
    _offer.Open();
    OnPlayAniStart();
    PlayerManager& player = PlayerManager::GetInstance();
    player.AddGrandProgress(kGrandStep);
    const std::string shown = Tools::CoinsIntToString(static_cast<float>(rewardCount));
    if (auto* t = _collectText.Get()) t->SetText(shown);
    // The video pays three times the amount: the label says so rather than promise less.
    if (auto* t = _videoText.Get()) t->SetText(shown + " ×3");
    const bool grand = player.GetGrandProgress() >= 100;
    if (auto* b = _grandRewardButton.Get()) b->gameObject().SetActive(grand);
    if (auto* b = _videoCollect.Get())
        b->gameObject().SetActive(!grand && NORKAdsManager::Instance().GetAdIsReady(_placementId));
    if (auto* m = _mask.Get()) m->SetActive(false);
    SetVisibleFlag(true);
    PlayAni();
}

void LevelComplete::SetTitle(const char* term) {
    engine::Transform* caption = _caption.Get();
    auto* label = caption ? caption->gameObject().GetComponent<engine::LocalizedText>() : nullptr;
    if (label && label->term() != term) label->SetTerm(term);
}

void LevelComplete::OnPlayAniStart() {
    const auto& config = ConfigManager::GetInstance().GetAccordTimeConfig();
    if (auto* t = _vigorText.Get()) t->SetText("+" + std::to_string(config.levelPassVigorNum));
    if (auto* g = _addVigor.Get()) {
        engine::DOKill(*g);
        g->SetAlpha(0);
    }
    if (auto* c = _caption.Get()) {
        engine::DOKill(*c);
        c->SetLocalScale({0, 0, 0});
    }
    SetScale0(_normalCollect.Get());
    SetScale0(_videoCollect.Get());
    SetScale0(_grandRewardButton.Get());
    SetScale0(_grandSlider.Get());
    if (auto* s = _grandSlider.Get()) {
        // SetScale0 killed the tweens on the transform; the value tween is attached to the slider
        // itself and needs its own kill.
        engine::DOKill(*s);
        s->SetMinValue(0);
        s->SetMaxValue(1);
        s->SetValue(static_cast<float>(PlayerManager::GetInstance().GetGrandProgress()) / 100.0f);
    }
}

void LevelComplete::PlayAni() {
    PlayerManager& player = PlayerManager::GetInstance();
    const int levelId = PlayManager::GetInstance().GetCurrentLevelId();
    if (player.GetIsGetVigorLevel() < levelId) {
        // The flag and the energy it pays reach the file together.
        PlayerManager::SaveBatch batch(player);
        player.SetIsGetVigorLevel(levelId);
        const auto& config = ConfigManager::GetInstance().GetAccordTimeConfig();
        const int room = std::max(0, config.vigorNumMax - player.GetVigorCount());
        if (const int add = std::min(config.levelPassVigorNum, room); add > 0) player.AddVigor(add);
        if (auto* g = _addVigor.Get()) engine::DOFade(*g, 1, 0.5f)->SetDelay(2.4f)->SetUpdate(true);
    }
    if (auto* c = _caption.Get())
        engine::DOScale(*c, 1.0f, 0.5f)->SetEase(engine::Ease::OutBack)->SetDelay(2.5f)->SetUpdate(true);
    ScaleIn(_normalCollect.Get(), 2.6f);
    ScaleIn(_grandRewardButton.Get(), 2.7f);
    ScaleIn(_videoCollect.Get(), 2.7f);
    engine::Ref<engine::ui::Slider> slider = _grandSlider;
    ScaleIn(_grandSlider.Get(), 2.8f, [slider] {
        if (auto* s = slider.Get()) {
            const float target = static_cast<float>(PlayerManager::GetInstance().GetGrandProgress()) / 100.0f;
            engine::DOValue(*s, target, 0.5f)->SetEase(engine::Ease::Linear)->SetUpdate(true);
        }
    });
}

void LevelComplete::Toast(int amount) const {
    const bool chinese = engine::Localization::Instance().CurrentLanguage() == "Chinese";
    const std::string n = std::to_string(amount);
    if (UIMsgHint* hint = UIMsgHint::Instance())
        hint->ShowHind(chinese ? "获得:" + n + "金币" : "You get: " + n + " coins.", "#FFFFFF");
}

void LevelComplete::OnNormalCollect() {
    // One collection per level end; while a video's answer is awaited the choice is the video's.
    if (!_offer.Unsettled() || _offer.Locked()) return;
    _offer.Settle();
    collectWave = 1;
    Toast(rewardCount);
    PlayerManager::GetInstance().AddCoin(rewardCount);
    SpawnCoinWave();
}

void LevelComplete::OnVideoCollect() {
    _offer.Show(this, &LevelComplete::GetDoubleReward, _placementId,
                PlayManager::GetInstance().GetCurrentLevelId());
}

void LevelComplete::GetDoubleReward(AdsResult result, const std::string& message) {
    // A failed video changes nothing; the panel stays open with its buttons.
    if (_offer.Answer(result, message) != AdOffer::Outcome::Pay) return;
    collectWave = 3;
    PlayerManager::GetInstance().AddCoin(3 * rewardCount);
    SpawnCoinWave();
    Toast(3 * rewardCount);
}

void LevelComplete::OnAdLock(bool locked) {
    if (auto* b = _normalCollect.Get()) b->SetInteractable(!locked);
    if (auto* b = _videoCollect.Get()) b->SetInteractable(!locked);
}

void LevelComplete::OnGrandReward() {
    if (!_offer.Unsettled()) return;
    if (!_triggerWin && _canvas) {
        if (auto* slots = _canvas->GetUiElement<TriggerWin>(kTriggerWinId)) {
            _triggerWin = slots;
            _connections += slots->OnResult.Connect({this, &LevelComplete::OnSlotResult});
        }
    }
    if (auto* slots = _triggerWin.Get()) {
        slots->ShowUI();
    } else {
        engine::Log::Warning("LevelComplete: no slot machine (UI element {})", kTriggerWinId);
    }
}

void LevelComplete::OnSlotResult(const SlotItem& item) {
    if (!_offer.Unsettled()) return;
    _offer.Settle();
    const auto* row = AwardRow(PlayManager::GetInstance().GetCurrentLevelId());
    collectWave = 1;
    bigRewardCount = (row ? row->big_award_coin : 0) * item.num;
    PlayerManager& player = PlayerManager::GetInstance();
    // The payout and the emptied bar are one save, so a full bar never pays twice.
    PlayerManager::SaveBatch batch(player);
    player.AddCoin(bigRewardCount);
    Toast(bigRewardCount);
    SpawnCoinWave();
    player.ClearGrandProgress();
}

void LevelComplete::SpawnCoinWave() {
    if (!_coinItem && _canvas) {
        if (auto* top = _canvas->GetUiElement<TopItems>(kTopItemsId)) _coinItem = top->GetCoinItem();
    }
    if (auto* m = _mask.Get()) m->SetActive(true);
    // Waves leave from the plain button whichever button was used, and without a coin display they
    // also end there.
    engine::Vector3 from{};
    if (auto* b = _normalCollect.Get()) from = b->transform().position();
    engine::Vector3 to = from;
    if (auto* coin = _coinItem.Get()) {
        engine::Transform* icon = coin->transform().Find("Image");
        to = (icon ? *icon : coin->transform()).position();
    }
    engine::Ref<CoinItem> coin = _coinItem;
    engine::Ref<LevelComplete> self(this);
    // Without a SpawnCoin no arrival would be reported and the panel would stay open, so the step
    // is taken directly; with three waves the two methods call each other until the count is used
    // up.
    if (!SpawnCoin::Instance()) {
        OnMoveComplete();
        return;
    }
    SpawnCoin::Spawn(
        {from.x, from.y}, to,
        [self] {
            if (auto* panel = self.Get()) panel->OnMoveComplete();
        },
        [coin] {
            if (auto* c = coin.Get()) c->PlayAni();
        });
}

void LevelComplete::OnMoveComplete() {
    // The value before the decrement decides. Starting at 3, arrivals see 3, 2 and 1: the first
    // two launch another wave and the third closes the panel, so three waves fly in all.
    const int wave = collectWave--;
    if (wave != 1) {
        SpawnCoinWave();
        return;
    }
    SetVisibleFlag(false);
    PlayManager::GetInstance().LeaveGame();
}
