#pragma once
#include <functional>
#include <optional>
#include <string>

#include "PlayerView.h"

namespace autoplay {

/// How the autopilot spends its coins between levels.
enum class UpgradePolicy {
    /// Buys nothing (except what the skill tutorial makes every player buy).
    None,
    /// Before each level, buys the cheapest snake skill it can afford, again and again.
    Greedy,
};

/// Parses "none" or "greedy".
std::optional<UpgradePolicy> UpgradePolicyFromName(const std::string& name);

/// Works the menus as a player does, one press at a time: the first-play pages and hints, the
/// skill tutorial, the revive offer, the level-complete panel's collect, the skill shop and
/// Play. It looks only at shown panels, texts and buttons and presses through `press`, the
/// script's click ("<panel>/<child path>"; the refusal reason, empty when it went through).
class MenuDriver {
public:
    using Press = std::function<std::string(const std::string& path)>;

    /// What the last look at the menus led to.
    enum class Step {
        Nothing,    ///< no menu wants anything (a level is running, or a panel is on its way)
        Pressed,    ///< pressed a button
        Played,     ///< pressed Play on the start screen
        NeedEnergy  ///< on the start screen with less energy than a level costs
    };

    MenuDriver(const PlayerView& view, UpgradePolicy policy, Press press)
        : _view(view), _policy(policy), _press(std::move(press)) {}

    /// One look at the menus at real time `now` (seconds); presses at most one button, and
    /// none within `kPause` of the last press, so panels finish their entrance first. The
    /// start screen (shop, Play) is worked only while `mayPlay`.
    Step Tick(double now, int energyCost, bool mayPlay);
    /// A level ended: the shop is visited again before the next Play.
    void LevelEnded() { _shopped = _shopOpened = false; }
    /// Revives pressed since the run began.
    int revivesPressed() const { return _revives; }

    static constexpr double kPause = 0.5;

private:
    bool TryPress(const std::string& path, double now);
    /// One step of shopping; false when the shop visit is over.
    bool Shop(double now);

    const PlayerView& _view;
    UpgradePolicy _policy;
    Press _press;
    double _lastPress = -1e9;
    bool _shopped = false;
    bool _shopOpened = false;
    int _revives = 0;
};

}  // namespace autoplay
