#pragma once
#include <optional>

#include "AutoplayReport.h"
#include "MenuDriver.h"
#include "PlayerView.h"
#include "SteeringPlanner.h"

namespace engine {
class Context;
}

namespace autoplay {

/// The autopilot: looks at the game through `PlayerView` each frame, works the menus with
/// `MenuDriver` and steers with `SteeringPlanner`, through the same "click" and "joystick"
/// actions a script uses. It keeps the book of the attempt under way; the runner around it
/// says which level is played and takes finished attempts.
class AutoplayBot {
public:
    AutoplayBot(engine::Context& context, UpgradePolicy policy);

    /// One frame's look and action. `energyCost` is what Play costs.
    void Frame(int energyCost);

    /// The start screen is up with too little energy to play.
    bool WaitingForEnergy() const { return _lastStep == MenuDriver::Step::NeedEnergy; }
    /// Play was pressed and the attempt is not over yet.
    bool InAttempt() const { return _attempt.has_value(); }
    /// The attempt that has just ended (its level, stars target and coins still to be filled
    /// in by the runner), once.
    std::optional<LevelAttempt> TakeFinished();

    /// Game seconds after which an attempt is given up (pause, home) as failed.
    static constexpr double kGiveUpSeconds = 420.0;
    /// How often the steering looks again (a player's glance).
    static constexpr double kSteerEvery = 0.1;

private:
    struct Attempt {
        LevelAttempt result;
        bool started = false;
        double startTime = 0;
        double endTime = 0;
        bool ended = false;
        bool dead = false;
        bool reviveShown = false;
        bool givingUp = false;
        bool hadJoystick = false;
        bool atGate = false;
        int patches = 0;
        double backOnStart = -1;
    };

    void Steer(Attempt& a);
    void Watch(Attempt& a);
    std::string Joystick(float x, float y);

    engine::Context& _context;
    PlayerView _view;
    MenuDriver _menus;
    SteeringPlanner _planner;
    MenuDriver::Step _lastStep = MenuDriver::Step::Nothing;
    std::optional<Attempt> _attempt;
    std::optional<LevelAttempt> _finished;
    double _lastSteer = -1e9;
};

}  // namespace autoplay
