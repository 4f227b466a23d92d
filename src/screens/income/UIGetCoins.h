#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "profile/DailyIncome.h"
#include "profile/RewardClock.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class SoundHelp;
}
class CoinItem;

/// The start screen's daily-income button: coins of the daily-income level pile up one tick
/// every `circleTime` seconds for at most `AddUpTime` seconds after the last collection, shown in
/// "GetCointCount", with the tick's progress on the ring "CoinsRing" and the time to the cap in
/// "Text". A tap collects them, through the video offer `UIGetCoinsAds` when a video is ready
/// and the last income video is at least 10 minutes old. While a clock set back has not reached
/// the time already counted, nothing earns and "Text" says so.
class UIGetCoins : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIGetCoins"; }

    /// Seconds between two income videos.
    static constexpr int kAdsInterval = 600;

    int circleTime = 10;
    int AddUpTime = 86400;
    /// Coins waiting to be collected.
    int coinsNum = 0;
    /// The last collection (time text).
    std::string lastTime;
    /// Seconds run since the last collection (capped) when last counted.
    double runTime = 0;
    /// Seconds left until the cap.
    double remainingTime = 0;
    /// The cap countdown runs.
    bool isUpDate = false;

    /// Reads the last collection and the daily-income row and counts from them.
    void Initial();
    /// Counts the coins since `lastTime` and starts the tick on the ring.
    void InitialCalTimeAndCoins();
    void ClickGetCoins();
    void GetCoins();
    void GetDoubleCoins();
    /// The daily-income level changed: the new tick value applies from the next tick on.
    void UpGetCoinsLevel(int level);
    const std::string& PlacementId() const { return _placementId; }
    /// The waiting coins, the cap countdown and the offer, for the state dump's "income".
    nlohmann::json DumpState() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    DailyIncome::Timing Timing() const { return {circleTime, AddUpTime}; }
    /// InitialCalTimeAndCoins at one clock reading.
    void CountAt(const RewardClock::Reading& clock);
    /// Whether the video offer may open: a video ready and none watched in the last 10 minutes.
    bool OfferVideo() const;
    void Collect(int multiple);
    /// Fills the ring to 1 over `seconds` of real time, then runs `done`.
    void RunTick(double seconds, void (UIGetCoins::*done)());
    void AddTick();
    void OnFirstTickDone();
    void StartCycle();
    void OnCycleDone();
    void KillTweens();
    void ShowCoins();
    void ShowTimeLeft();
    /// The notice in "Text" that the income waits for the clock.
    void ShowClockBehind();
    void OnLanguageChanged(const std::string& language);
    void OnGameStart();
    void OnLeaveGame();
    CoinItem* TopCoinItem();

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _coinText;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<engine::ui::Image> _ring;
    engine::Ref<CoinItem> _coinItem;
    engine::Ref<NorkCore::SoundHelp> _sound;
    engine::TweenPtr _tick;
    int _value = 0;
    /// Real seconds left until the clock reaches the time already counted (0: not waiting).
    double _clockWait = 0;
    std::string _placementId;
    engine::Connections _connections;
};
