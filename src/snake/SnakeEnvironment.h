#pragma once
#include <memory>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class Snake;
class SnakeBody;

namespace engine {
class GameObject;
}

/// Where a level starts the snake: its start point (x and z used) and heading
/// (`bronRot`: 0 up = +z, 1 down = -z, 2 left = -x, 3 right = +x).
struct SnakeLevelStart {
    engine::Vector3 bronPoint;
    int bronRotate = 0;
};

/// Everything the snake's folder needs of the stage, the pool and the play flow, so that the snake
/// and its steering panel depend on this seam and never on those managers: the head and body
/// objects, the body-collected effect, the stage's list of loose bodies, the level just loaded,
/// pausing the level, the stage's snake and the play flow's notices. The stage installs its own
/// binding with `Install`; until then this base makes the head and bodies from their templates,
/// shows no effect, keeps the level start and snake set on it, pauses through the time scale and
/// raises its own events (tests drive them).
class SnakeEnvironment {
public:
    virtual ~SnakeEnvironment() = default;

    /// The binding of the current context (this base until one is installed).
    static SnakeEnvironment& Current();
    /// Replaces the binding of the current context.
    static void Install(std::unique_ptr<SnakeEnvironment> environment);

    /// A new snake head object ("SceneObject/Snake/head"), or null when it cannot be made.
    virtual engine::GameObject* CreateSnakeHead();
    /// A new snake body object ("SceneObject/Snake/snake_body"), or null when it cannot be made.
    virtual engine::GameObject* CreateSnakeBody();
    /// Shows the effect of a body collected back at `position`.
    virtual void ShowEatTailEffect(engine::Vector3 position);

    /// A cut-off body now lies loose in the level.
    virtual void AddStageSnakeBody(SnakeBody& body);
    /// A loose body was collected back.
    virtual void RemoveStateSnakeBody(SnakeBody& body);
    /// The start point and heading of the level just loaded.
    virtual SnakeLevelStart GetLevelInfo();
    /// Stops game time (the head died).
    virtual void PauseLevel();

    /// Whether the snake's invincibility prop is active (thunder and explosions spare it).
    virtual bool IsInvincible(Snake& snake);
    /// Whether a scene object is a monster (never reported as a snake segment to the units).
    virtual bool IsMonster(engine::GameObject& object);

    /// The level's snake, or null before the stage made it.
    virtual Snake* GetSnake();
    /// Raised when the stage has made its snake.
    virtual engine::Event<Snake*>& SnakeInitedEvent() { return _snakeInitedEvent; }
    /// Raised by the play flow when a level starts, is left, and is passed (with its id).
    virtual engine::Event<>& StartGameEvent() { return _startGameEvent; }
    virtual engine::Event<>& LeaveGameEvent() { return _leaveGameEvent; }
    virtual engine::Event<int>& LevelPassEvent() { return _levelPassEvent; }
    /// Raised by the play flow after a revive has resumed the game.
    virtual engine::Event<>& ReviveEvent() { return _reviveEvent; }

    /// The level start this base hands out.
    SnakeLevelStart levelStart;
    /// The snake this base hands out.
    engine::Ref<Snake> snake;
    /// The invincibility this base reports.
    bool invincible = false;

private:
    engine::Event<Snake*> _snakeInitedEvent;
    engine::Event<> _startGameEvent;
    engine::Event<> _leaveGameEvent;
    engine::Event<int> _levelPassEvent;
    engine::Event<> _reviveEvent;
};
