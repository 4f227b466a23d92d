#pragma once
#include <nlohmann/json.hpp>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "profile/VigorRefill.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// The top bar's energy counter: the energy in "Text" and, while the energy is below the
/// regeneration cap, the running period: its progress in the fill "Image (1)/Image (2)" and the
/// time to the next point in "TimeText". Counting is `VigorRefill`'s; this shows it and runs the
/// current period on real time. While a clock set back has not reached the time already counted,
/// the period stands still and "TimeText" says so.
class VigorItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "VigorItem"; }

    /// Any energy change the profile announces: shows it, and starts or stops the period when
    /// the energy crosses the regeneration cap.
    void Show(int energy);
    /// Start and return from the background: credits the periods since the stored time and
    /// shows where the current one stands.
    void CaOutLineVigor();

    /// True while no period runs.
    bool isPause = true;
    int minute = 0;
    int second = 0;
    /// Whole seconds of the period when it (re)started.
    int allSecond = 0;
    /// Seconds left in the period.
    double allSecondTmp = 0;

    /// What the counter shows, for the state dump's "vigor".
    nlohmann::json DumpState() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    VigorRefill::Timing Timing() const;
    void OnPeriodEnd();
    /// A new period from its start: the countdown from `vigorTime`, the fill from 0.
    void StartFullPeriod();
    /// The period stands at `fill` for `seconds` of real time, until the clock has caught up.
    void WaitForClock(double fill, long long seconds);
    /// The notice in "TimeText" that the period waits for the clock.
    void ShowClockBehind();
    void OnLanguageChanged(const std::string& language);
    /// The period runs from `fill` with `secondsLeft` to go.
    void RunPeriod(double fill, int secondsLeft, double tweenSeconds);
    void StopPeriod();
    void ShowCount(int energy);
    void ShowTime(int seconds);

    engine::Ref<engine::ui::Text> _count;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<engine::ui::Image> _fill;
    engine::TweenPtr _tween;
    /// Real seconds left until the clock reaches the time already counted (0: not waiting).
    double _clockWait = 0;
    engine::Connections _connections;
};
