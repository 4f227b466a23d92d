#pragma once
#include <memory>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

class SnakeBody;

/// Where a level starts the snake: its start point (x and z used) and heading
/// (`bronRot`: 0 up = +z, 1 down = -z, 2 left = -x, 3 right = +x).
struct SnakeLevelStart {
    engine::Vector3 bronPoint;
    int bronRotate = 0;
};

/// What the snake needs of the stage and the play flow: the stage's list of loose bodies, the
/// level just loaded, pausing the level and the play flow's revive notice. The stage installs
/// its own binding with `Install`; until then this base keeps the level start set on it,
/// pauses through the time scale and raises its own `ReviveEvent` (tests drive it).
class SnakeEnvironment {
public:
    virtual ~SnakeEnvironment() = default;

    /// The binding of the current context (this base until one is installed).
    static SnakeEnvironment& Current();
    /// Replaces the binding of the current context.
    static void Install(std::unique_ptr<SnakeEnvironment> environment);

    /// A cut-off body now lies loose in the level.
    virtual void AddStageSnakeBody(SnakeBody& body);
    /// A loose body was collected back.
    virtual void RemoveStateSnakeBody(SnakeBody& body);
    /// The start point and heading of the level just loaded.
    virtual SnakeLevelStart GetLevelInfo();
    /// Stops game time (the head died).
    virtual void PauseLevel();
    /// Raised by the play flow after a revive has resumed the game.
    virtual engine::Event<>& ReviveEvent() { return _reviveEvent; }

    /// The level start this base hands out.
    SnakeLevelStart levelStart;

private:
    engine::Event<> _reviveEvent;
};
