#include "AutoplayBot.h"

#include <fmt/format.h>

#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"

namespace autoplay {
namespace {

std::string RunAction(engine::Context& context, const char* name, const std::vector<std::string>& args) {
    const auto* action = context.Service<engine::ScriptActions>().Find(name);
    return action ? (*action)(args) : fmt::format("no '{}' action", name);
}

constexpr const char* kJoystickPanel = "PlayerController";
/// Seconds the start screen must be back before an attempt is closed: the coins have landed.
constexpr double kSettle = 1.0;
/// How near the open gate the head is when it goes through.
constexpr float kAtGate = 3.0f;

}  // namespace

AutoplayBot::AutoplayBot(engine::Context& context, UpgradePolicy policy)
    : _context(context), _view(context.scene()), _menus(_view, policy, [&context](const std::string& path) {
          return RunAction(context, "click", {path});
      }) {}

std::string AutoplayBot::Joystick(float x, float y) {
    return RunAction(_context, "joystick", {fmt::format("{:.4f}", x), fmt::format("{:.4f}", y)});
}

std::optional<LevelAttempt> AutoplayBot::TakeFinished() {
    auto f = _finished;
    _finished.reset();
    return f;
}

void AutoplayBot::Frame(int energyCost) {
    if (_attempt) Watch(*_attempt);
    // Pages and hints may come up over a running level too, so the menus are looked at always.
    // No Play in the frame an attempt ends: its report (and a move to the next level after the
    // last retry) comes first.
    _lastStep = _menus.Tick(_context.time().unscaledTime, energyCost, !_attempt && !_finished);
    if (_attempt && _attempt->started && !_attempt->ended && _view.PanelShown(kJoystickPanel))
        Steer(*_attempt);
    if (_lastStep == MenuDriver::Step::Played) {
        // Assigned, not emplaced: clang answers "is it default-constructible?" for a nested type
        // with member initialisers as no while the enclosing class is still being declared, and
        // keeps that answer.
        _attempt = Attempt{};
        _lastSteer = -1e9;
    }
}

void AutoplayBot::Steer(Attempt& a) {
    const double now = _context.time().unscaledTime;
    if (now - _lastSteer < kSteerEvery - 1e-6) return;
    _lastSteer = now;
    const SceneGlance g = _view.LookAtArena();
    if (g.patches > a.patches) a.result.loops += g.patches - a.patches;
    a.patches = g.patches;
    if (auto d = _planner.Steer(g)) Joystick(d->x, d->y);
}

void AutoplayBot::Watch(Attempt& a) {
    const double game = _context.time().time;
    const double now = _context.time().unscaledTime;
    const bool joystick = _view.PanelShown(kJoystickPanel);
    if (!a.started) {
        if (!joystick) return;
        a.started = true;
        a.startTime = game;
        // The loop count starts from the patches the new level shows.
        a.patches = _view.LookAtArena().patches;
    }
    if (!a.ended) {
        if (auto stars = _view.NumberAt("RewardProgress/CoinText"); stars && *stars > a.result.stars)
            a.result.stars = static_cast<int>(*stars);
        const bool revive = _view.PanelShown("RevivePanel");
        if (revive && !a.reviveShown) {
            ++a.result.deaths;
            a.dead = true;
            a.endTime = game;
        }
        a.reviveShown = revive;
        if (a.dead && joystick) {
            ++a.result.revives;
            a.dead = false;
        }
        if (!joystick && a.hadJoystick) {
            a.endTime = game;
            // Passed when the controls went away with the head at the open gate.
            const SceneGlance g = _view.LookAtArena();
            a.atGate =
                g.gate && g.head &&
                (engine::Vector3{g.gate->x - g.head->x, 0, g.gate->z - g.head->z}).magnitude() < kAtGate;
        }
        a.hadJoystick = joystick;
        if (_view.ButtonShown("LevelComplete/NormalCollect")) {
            // Passed when the controls went away with the head at the open gate; the same
            // panel after a death is the partial reward.
            a.ended = true;
            a.result.passed = !a.dead && !a.givingUp && a.atGate;
            if (!a.result.passed && a.result.deaths == 0 && !a.givingUp) a.result.deaths = 1;
        }
        if (!a.givingUp && game - a.startTime > kGiveUpSeconds) {
            a.givingUp = true;
            a.endTime = game;
        }
        if (a.givingUp) {
            // Pause, then home; each press waits until its button shows.
            const auto* click = _context.Service<engine::ScriptActions>().Find("click");
            if (click && (*click)({"LevelPausPanel/Image/GoHomeBtn"}).empty())
                a.ended = true;
            else if (click && _view.ButtonShown("PlayGame/GmaePausBtn"))
                (*click)({"PlayGame/GmaePausBtn"});
        }
    }
    if (_view.OnScreen("StartGame/Play")) {
        if (a.backOnStart < 0) a.backOnStart = now;
        if (now - a.backOnStart >= kSettle) {
            if (!a.ended && a.result.deaths == 0 && !a.givingUp) a.result.deaths = 1;  // left without a panel
            a.result.seconds = a.endTime - a.startTime;
            _finished = a.result;
            _attempt.reset();
            _menus.LevelEnded();
        }
    } else {
        a.backOnStart = -1;
    }
}

}  // namespace autoplay
