#include "MenuDriver.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace autoplay {
namespace {

constexpr const char* kShop = "SkillUpGroup/UISkillUp";
constexpr const char* kShopToggle = "SkillUpGroup/BottomBtnGroup/Upgrade";
constexpr const char* kShopClose = "SkillUpGroup/UISkillUp/CloseBtn";
/// The snake shop's rows: what makes the snake live longer and loop harder.
constexpr std::array<const char*, 4> kSkillRows = {"HpItem", "ApItem", "SpeedItem", "TailItem"};
/// A price the player can pay is written in white; red is too dear, yellow is held back.
constexpr const char* kAffordable = "#FFFFFF";

/// A shop price as shown: "950", "1.2K", "3.5M".
std::optional<double> ParsePrice(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    const std::string unit(end);
    if (unit.empty()) return v;
    if (unit == "K") return v * 1e3;
    if (unit == "M") return v * 1e6;
    if (unit == "B") return v * 1e8;
    return std::nullopt;
}

}  // namespace

std::optional<UpgradePolicy> UpgradePolicyFromName(const std::string& name) {
    if (name == "none") return UpgradePolicy::None;
    if (name == "greedy") return UpgradePolicy::Greedy;
    return std::nullopt;
}

bool MenuDriver::TryPress(const std::string& path, double now) {
    if (!_view.ButtonShown(path) || !_press(path).empty()) return false;
    _lastPress = now;
    return true;
}

bool MenuDriver::Shop(double now) {
    if (!_view.PanelShown(kShop)) {
        // Opened once per visit; shut again (or never opening) ends the visit.
        if (_shopOpened) return false;
        _shopOpened = true;
        return TryPress(kShopToggle, now);
    }
    std::optional<std::string> cheapest;
    double best = std::numeric_limits<double>::max();
    for (const char* row : kSkillRows) {
        const std::string button = std::string(kShop) + "/SkillUP/Group/" + row + "/BuyBtn";
        const auto price = _view.TextAt(button + "/Text");
        const auto colour = _view.TextColourAt(button + "/Text");
        if (!price || !colour || *colour != kAffordable) continue;
        const auto value = ParsePrice(*price);
        if (value && *value < best && _view.ButtonShown(button)) {
            best = *value;
            cheapest = button;
        }
    }
    if (cheapest && TryPress(*cheapest, now)) return true;
    return TryPress(kShopClose, now);
}

MenuDriver::Step MenuDriver::Tick(double now, int energyCost, bool mayPlay) {
    if (now - _lastPress < kPause) return Step::Nothing;
    // What comes up over a running level or its end is answered at once.
    if (TryPress("NewPlayer/Play", now)) return Step::Pressed;
    if (TryPress("RevivePanel/ReviveButton", now)) {
        ++_revives;
        return Step::Pressed;
    }
    if (TryPress("LevelComplete/NormalCollect", now)) return Step::Pressed;
    if (!mayPlay) return Step::Nothing;
    // The start screen's hints. The skill tutorial dims everything but the control it points
    // at: follow it.
    if (TryPress("NewPlayer/Attack/Hint/Button", now)) return Step::Pressed;
    if (_view.PanelShown("NewPlayerCanvas")) {
        if (TryPress(std::string(kShop) + "/SkillUP/Group/HpItem/BuyBtn", now) || TryPress(kShopToggle, now))
            return Step::Pressed;
        return Step::Nothing;
    }
    // The open shop covers the start screen: shop, or shut it.
    const bool wantsShop = _policy == UpgradePolicy::Greedy && !_shopped;
    if (_view.PanelShown(kShop) || (wantsShop && _view.ButtonShown("StartGame/Play"))) {
        if (wantsShop) {
            if (Shop(now)) return Step::Pressed;
            _shopped = true;
        }
        if (_view.PanelShown(kShop)) return TryPress(kShopClose, now) ? Step::Pressed : Step::Nothing;
    }
    if (!_view.ButtonShown("StartGame/Play")) return Step::Nothing;
    const auto energy = _view.NumberAt("TopItems/VigorItem/Text");
    if (energy && *energy < energyCost) return Step::NeedEnergy;
    if (TryPress("StartGame/Play", now)) return Step::Played;
    return Step::Nothing;
}

}  // namespace autoplay
