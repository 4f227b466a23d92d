/*
 * Forwards stick deflections to the snake and shows or hides the panel as the state of play
 * changes. OnInited finds the joystick, hides the panel and connects the game events. The snake's
 * own death and revive events are connected as soon as there is a snake, either at once or through
 * OnSnakeInited.
 */
#include "snake/PlayerController.h"

#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "snake/Snake.h"
#include "snake/SnakeEnvironment.h"

void PlayerController::OnInited() {
    UIPanelBase::OnInited();
    engine::Joystick* stick = nullptr;
    if (!joystickPath.empty()) {
        if (engine::Transform* t = transform().Find(joystickPath))
            stick = t->gameObject().GetComponent<engine::Joystick>();
    }
    // Also reached when the path finds nothing or the object there has no joystick.
    if (!stick) stick = gameObject().GetComponentInChildren<engine::Joystick>(true);
    _joystick = stick;
    if (stick) _connections += stick->OnJoystickMove.Connect({this, &PlayerController::OnJoyStickMove});
    SetVisibleFlag(false);
    SnakeEnvironment& env = SnakeEnvironment::Current();
    _connections += env.StartGameEvent().Connect({this, &PlayerController::OnStartGame});
    _connections += env.LeaveGameEvent().Connect({this, &PlayerController::OnLeaveGame});
    _connections += env.LevelPassEvent().Connect({this, &PlayerController::OnLevelPass});
    if (Snake* snake = env.GetSnake()) {
        WatchSnake(snake);
    } else {
        _connections += env.SnakeInitedEvent().Connect({this, &PlayerController::OnSnakeInited});
    }
}

void PlayerController::OnSnakeInited(Snake* snake) {
    // One call is enough; a second would connect the death and revive handlers again through
    // WatchSnake.
    SnakeEnvironment::Current().SnakeInitedEvent().Remove({this, &PlayerController::OnSnakeInited});
    WatchSnake(snake);
}

void PlayerController::WatchSnake(Snake* snake) {
    _snake = snake;
    if (!snake) return;
    _connections += snake->DiedEvent.Connect({this, &PlayerController::OnSnakeDie});
    _connections += snake->ReviveEvent.Connect({this, &PlayerController::OnStartGame});
}

void PlayerController::OnJoyStickMove(engine::Vector2 direction) {
    // Asks the environment on each move, so without a snake the input is simply dropped.
    if (Snake* snake = SnakeEnvironment::Current().GetSnake()) snake->HandleFaceDirection(direction);
}

void PlayerController::OnStartGame() {
    SetVisibleFlag(true);
}
void PlayerController::OnLeaveGame() {
    SetVisibleFlag(false);
}
void PlayerController::OnLevelPass(int) {
    SetVisibleFlag(false);
}
void PlayerController::OnSnakeDie() {
    SetVisibleFlag(false);
}
