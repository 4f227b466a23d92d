#include "screens/income/UIGetCoins.h"

#include <algorithm>
#include <climits>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/play/PlayManager.h"
#include "core/tools/Tools.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/TimeText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/GameApplication.h"
#include "framework/audio/SoundHelp.h"
#include "framework/ui/UICanvas.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "profile/RewardClock.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/income/UIGetCoinsAds.h"
#include "screens/start/TopItems.h"
#include "screens/widgets/CoinItem.h"
#include "services/ads/NORKAdsManager.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_daily_moneyModel.h"

using NorkCore::AppExtMethod;

namespace {

constexpr int kTopItemsId = 5;
/// Anchored x of the button in view (from the right edge) and out of view.
constexpr float kShownX = -16.0f;
constexpr float kHiddenX = 460.0f;

// Coins added per tick at a level. A missing row or a negative value gives 0, so a tick cannot
// lower the pile.
int TickValue(int level) {
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::snake_skill_daily_moneyModel>(
        "snake_skill_daily_money", level);
    if (!row) {
        engine::Log::Warning("UIGetCoins: no \"snake_skill_daily_money\" row for level {}; no income", level);
        return 0;
    }
    return std::max(0, row->daily_money_value);
}

}  // namespace

void UIGetCoins::Awake() {
    const AccordTimeConfig& config = ConfigManager::GetInstance().GetAccordTimeConfig();
    circleTime = config.circleTime;
    AddUpTime = config.AddUpTime;
    _button = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = _button.Get())
        _connections += b->onClick.Connect({this, &UIGetCoins::ClickGetCoins});
    else
        engine::Log::Warning("UIGetCoins: no button on \"{}\"", gameObject().name());
    _coinText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "GetCointCount", "UIGetCoins");
    _timeText = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "Text", "UIGetCoins");
    _ring = AppExtMethod::GetChildOrWarn<engine::ui::Image>(&transform(), "CoinsRing", "UIGetCoins");
    _sound = gameObject().GetComponent<NorkCore::SoundHelp>();
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &UIGetCoins::OnGameStart});
    _connections += play.LeaveGameEvent.Connect({this, &UIGetCoins::OnLeaveGame});
    // Subscribed once here rather than on every recount, so a return from the background does
    // not add the handler again.
    _connections +=
        PlayerManager::GetInstance().dailymoneyChangedEvent.Connect({this, &UIGetCoins::UpGetCoinsLevel});
    _connections +=
        engine::Localization::Instance().LanguageChanged.Connect({this, &UIGetCoins::OnLanguageChanged});
    engine::Context::Current().Service<engine::StateDump>().Add(
        "income", [ref = engine::Ref<UIGetCoins>(this)] {
            const UIGetCoins* item = ref.Get();
            return item ? item->DumpState() : nlohmann::json::object();
        });
    Initial();
    _placementId = NORKAdsManager::Instance().PlacementId("931457688", "7161");
}

nlohmann::json UIGetCoins::DumpState() const {
    const auto* time = _timeText.Get();
    const UIGetCoinsAds* offer = UIGetCoinsAds::Instance();
    return {{"coinsNum", coinsNum},           {"isUpDate", isUpDate},
            {"remainingTime", remainingTime}, {"timeLeft", time ? time->text() : ""},
            {"lastTime", lastTime},           {"offerOpen", offer && offer->Visible()},
            {"waiting", _clockWait > 0}};
}

void UIGetCoins::Start() {
    TopCoinItem();
}

// Coming back recounts from the stored collection time, so the time spent in the background is
// credited without relying on frames or tweens.
void UIGetCoins::OnApplicationPause(bool paused) {
    if (!paused) Initial();
}

// Looked up on demand and kept only once found: if the top bar is missing at Start, Collect tries
// again. Can return null.
CoinItem* UIGetCoins::TopCoinItem() {
    if (!_coinItem) {
        auto* app = NorkCore::GameApplication::CurrentApplication();
        if (auto* top =
                app && app->AppUiCanvas ? app->AppUiCanvas->GetUiElement<TopItems>(kTopItemsId) : nullptr)
            _coinItem = top->GetCoinItem();
    }
    return _coinItem.Get();
}

void UIGetCoins::Initial() {
    // Cleared first because InitialCalTimeAndCoins only ever sets it to true; at the cap that
    // method returns early and the countdown must stay off.
    isUpDate = false;
    PlayerManager& player = PlayerManager::GetInstance();
    lastTime = player.GetdailymoneyLastTime();
    _value = TickValue(player.GetdailymoneyLevel());
    InitialCalTimeAndCoins();
}

void UIGetCoins::UpGetCoinsLevel(int level) {
    _value = TickValue(level);
}

void UIGetCoins::InitialCalTimeAndCoins() {
    CountAt(RewardClock::Read(PlayerManager::GetInstance()));
}

void UIGetCoins::CountAt(const RewardClock::Reading& clock) {
    const engine::LocalTime last = engine::TimeText::Parse(lastTime).value_or(clock.credit);
    const DailyIncome::Count count = DailyIncome::CountFrom(last, clock.credit, Timing(), _value);
    runTime = count.runTime;
    remainingTime = count.remainingTime;
    coinsNum = count.coinsNum;
    ShowCoins();
    KillTweens();
    _clockWait = 0;
    if (auto* r = _ring.Get()) r->SetFillAmount(static_cast<float>(count.fill));
    ShowTimeLeft();
    if (remainingTime <= 0) return;
    if (clock.Behind()) {
        // The clock shows a time already counted: nothing earns until it has caught up.
        isUpDate = false;
        _clockWait = static_cast<double>(clock.SecondsBehind());
        ShowClockBehind();
        return;
    }
    isUpDate = true;
    RunTick((1.0 - count.fill) * std::max(1, circleTime), &UIGetCoins::OnFirstTickDone);
}

// The ring's tween is the timer for the coins, so without a ring nothing piles up between
// recounts. At most one tick is pending, since the previous one is killed before the next is made.
void UIGetCoins::RunTick(double seconds, void (UIGetCoins::*done)()) {
    engine::ui::Image* ring = _ring.Get();
    if (!ring) return;
    if (_tick) _tick->Kill();
    engine::Ref<UIGetCoins> self(this);
    _tick = engine::DOFillAmount(*ring, 1, static_cast<float>(seconds))
                ->SetEase(engine::Ease::Linear)
                ->SetUpdate(true)
                ->OnComplete([self, done] {
                    if (UIGetCoins* item = self.Get()) (item->*done)();
                });
}

void UIGetCoins::AddTick() {
    // Summed in 64 bits and capped: 2147483640 plus 100 stops at INT_MAX instead of overflowing.
    coinsNum = static_cast<int>(std::min<long long>(1LL * coinsNum + _value, INT_MAX));
    ShowCoins();
}

void UIGetCoins::OnFirstTickDone() {
    if (auto* r = _ring.Get()) r->SetFillAmount(0);
    AddTick();
    if (isUpDate) StartCycle();
}

void UIGetCoins::StartCycle() {
    if (auto* r = _ring.Get()) r->SetFillAmount(0);
    RunTick(std::max(1, circleTime), &UIGetCoins::OnCycleDone);
}

void UIGetCoins::OnCycleDone() {
    AddTick();
    // Tested after the coins are added, so the tick that reaches the cap is the last: with a cap
    // of 100 and 10 per tick, going from 90 to 100 ends the chain and leaves the ring full.
    if (isUpDate && coinsNum < DailyIncome::MaxCoins(Timing(), _value)) {
        StartCycle();
        return;
    }
    if (auto* r = _ring.Get()) r->SetFillAmount(1);
}

void UIGetCoins::KillTweens() {
    if (_tick) _tick->Kill();
    _tick.reset();
}

void UIGetCoins::Update() {
    if (_clockWait > 0) {
        _clockWait -= engine::Time::unscaledDeltaTime();
        if (_clockWait <= 0) InitialCalTimeAndCoins();
        return;
    }
    if (!isUpDate) return;
    const auto before = static_cast<long long>(remainingTime);
    remainingTime = std::max(0.0, remainingTime - engine::Time::deltaTime());
    if (remainingTime <= 0) isUpDate = false;
    if (static_cast<long long>(remainingTime) != before || !isUpDate) ShowTimeLeft();
}

void UIGetCoins::ShowCoins() {
    if (auto* t = _coinText.Get()) t->SetText(Tools::CoinsIntToString(static_cast<float>(coinsNum)));
}

void UIGetCoins::ShowClockBehind() {
    if (auto* t = _timeText.Get()) t->SetText(engine::Localization::Instance().Get(RewardClock::kBehindTerm));
}

void UIGetCoins::OnLanguageChanged(const std::string&) {
    if (_clockWait > 0) ShowClockBehind();
}

void UIGetCoins::ShowTimeLeft() {
    if (auto* t = _timeText.Get()) t->SetText(DailyIncome::TimeLeftText(remainingTime));
}

bool UIGetCoins::OfferVideo() const {
    if (!NORKAdsManager::Instance().GetAdIsReady(_placementId)) return false;
    PlayerManager& player = PlayerManager::GetInstance();
    const auto last = engine::TimeText::Parse(player.GetUIGetCoinsLastAdsTime());
    if (!last) return true;  // never watched (or unreadable): long ago
    // At 599 seconds the offer is still held back, at 600 it may open.
    const long long since = (player.GetClock().Now() - *last).count();
    // A last video "in the future" means the clock was set back; it says nothing about the
    // last ten minutes, so it does not block the offer.
    return since < 0 || since >= kAdsInterval;
}

void UIGetCoins::ClickGetCoins() {
    if (coinsNum <= 0) return;
    if (auto* s = _sound.Get()) s->PlaySound();
    // Opening the offer collects nothing: the stored time and the pile stay until one of the
    // callbacks runs, so closing the panel costs no coins.
    UIGetCoinsAds* offer = UIGetCoinsAds::Instance();
    if (offer && OfferVideo()) {
        engine::Ref<UIGetCoins> self(this);
        offer->Show(
            coinsNum,
            [self] {
                if (auto* item = self.Get()) item->GetCoins();
            },
            [self] {
                if (auto* item = self.Get()) item->GetDoubleCoins();
            });
        return;
    }
    GetCoins();
}

void UIGetCoins::GetCoins() {
    Collect(1);
}

void UIGetCoins::GetDoubleCoins() {
    Collect(3);
}

void UIGetCoins::Collect(int multiple) {
    PlayerManager& player = PlayerManager::GetInstance();
    // The collection time and the coins reach the file together.
    PlayerManager::SaveBatch batch(player);
    const RewardClock::Reading clock = RewardClock::Read(player);
    player.SetdailymoneyLastTime(clock.CreditText());
    lastTime = player.GetdailymoneyLastTime();
    const int amount = static_cast<int>(std::min<long long>(1LL * coinsNum * multiple, INT_MAX));
    player.AddCoin(amount);
    CoinItem* coin = TopCoinItem();
    engine::Vector3 to = transform().position();
    if (coin) {
        engine::Transform* icon = coin->transform().Find("Image");
        to = (icon ? *icon : coin->transform()).position();
    }
    const engine::Vector3 from = transform().position();
    engine::Ref<CoinItem> coinRef = _coinItem;
    SpawnCoin::Spawn({from.x, from.y}, to, {}, [coinRef] {
        if (auto* c = coinRef.Get()) c->PlayAni();
    });
    coinsNum = 0;
    if (auto* t = _coinText.Get()) t->SetText("0");
    // The tick restarts from the collection, whatever part of it had run: counted from the
    // stored collection time, a restart then finds the same coins the button shows.
    CountAt(clock);
}

void UIGetCoins::OnGameStart() {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform())) {
        // An opposite slide may still be running; it is killed first, so two tweens do not pull
        // the same x.
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, kHiddenX, 1.0f)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
    }
}

void UIGetCoins::OnLeaveGame() {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform())) {
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, kShownX, 1.0f)->SetEase(engine::Ease::InQuad);
    }
}
