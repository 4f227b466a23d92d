#include "snake/PlayerController.h"

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "snake/Snake.h"

void PlayerController::OnInited() {
    UIPanelBase::OnInited();
    engine::Joystick* stick = nullptr;
    if (!joystickPath.empty()) {
        if (engine::Transform* t = transform().Find(joystickPath))
            stick = t->gameObject().GetComponent<engine::Joystick>();
    }
    if (!stick) stick = gameObject().GetComponentInChildren<engine::Joystick>(true);
    _joystick = stick;
    if (stick) _connections += stick->OnJoystickMove.Connect({this, &PlayerController::OnJoyStickMove});
    SetVisibleFlag(false);
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &PlayerController::OnStartGame});
    _connections += play.LeaveGameEvent.Connect({this, &PlayerController::OnLeaveGame});
    _connections += play.LevelPassEvent.Connect({this, &PlayerController::OnLevelPass});
    StageManager& stage = StageManager::GetInstance();
    if (Snake* snake = stage.GetSnake()) {
        WatchSnake(snake);
    } else {
        _connections += stage.SnakeInitedEvent.Connect({this, &PlayerController::OnSnakeInited});
    }
}

void PlayerController::OnSnakeInited(Snake* snake) {
    StageManager::GetInstance().SnakeInitedEvent.Remove({this, &PlayerController::OnSnakeInited});
    WatchSnake(snake);
}

void PlayerController::WatchSnake(Snake* snake) {
    _snake = snake;
    if (!snake) return;
    _connections += snake->DiedEvent.Connect({this, &PlayerController::OnSnakeDie});
    _connections += snake->ReviveEvent.Connect({this, &PlayerController::OnStartGame});
}

void PlayerController::OnJoyStickMove(engine::Vector2 direction) {
    if (Snake* snake = StageManager::GetInstance().GetSnake()) snake->HandleFaceDirection(direction);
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
