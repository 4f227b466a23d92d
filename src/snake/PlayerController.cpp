#include "snake/PlayerController.h"

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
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
    if (stick) stick->OnJoystickMove.Add({this, &PlayerController::OnJoyStickMove});
    SetVisibleFlag(false);
    PlayManager& play = PlayManager::GetInstance();
    play.StartGameEvent.Add({this, &PlayerController::OnStartGame});
    play.LeaveGameEvent.Add({this, &PlayerController::OnLeaveGame});
    play.LevelPassEvent.Add({this, &PlayerController::OnLevelPass});
    StageManager& stage = StageManager::GetInstance();
    if (Snake* snake = stage.GetSnake()) {
        WatchSnake(snake);
    } else {
        stage.SnakeInitedEvent.Add({this, &PlayerController::OnSnakeInited});
    }
}

void PlayerController::OnDestroy() {
    if (engine::Joystick* stick = _joystick.Get()) stick->OnJoystickMove.RemoveTarget(this);
    if (Snake* snake = _snake.Get()) {
        snake->DiedEvent.RemoveTarget(this);
        snake->ReviveEvent.RemoveTarget(this);
    }
    if (engine::Context::HasCurrent()) {
        engine::Context& ctx = engine::Context::Current();
        if (PlayManager* play = ctx.FindService<PlayManager>()) {
            play->StartGameEvent.RemoveTarget(this);
            play->LeaveGameEvent.RemoveTarget(this);
            play->LevelPassEvent.RemoveTarget(this);
        }
        if (StageManager* stage = ctx.FindService<StageManager>()) stage->SnakeInitedEvent.RemoveTarget(this);
    }
}

void PlayerController::OnSnakeInited(Snake* snake) {
    StageManager::GetInstance().SnakeInitedEvent.Remove({this, &PlayerController::OnSnakeInited});
    WatchSnake(snake);
}

void PlayerController::WatchSnake(Snake* snake) {
    _snake = snake;
    if (!snake) return;
    snake->DiedEvent.Add({this, &PlayerController::OnSnakeDie});
    snake->ReviveEvent.Add({this, &PlayerController::OnStartGame});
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
