#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

class Snake;

namespace engine {
class Joystick;
}

/// The steering panel on "LayerMain": hands every joystick deflection to the snake, and is
/// shown only while a level is played (hidden on death, leave and pass; shown again on revive).
class PlayerController : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "PlayerController"; }

    int GetLayerIndex() const override { return 1; }

    /// Path of the joystick's object below the panel (designer-set; the first joystick found
    /// below the panel when empty).
    std::string joystickPath;

    engine::Joystick* joystick() const { return _joystick.Get(); }
    Snake* snake() const { return _snake.Get(); }

protected:
    void OnInited() override;

private:
    void OnJoyStickMove(engine::Vector2 direction);
    void OnStartGame();
    void OnLeaveGame();
    void OnLevelPass(int levelId);
    void OnSnakeDie();
    void OnSnakeInited(Snake* snake);
    void WatchSnake(Snake* snake);

    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<Snake> _snake;
    engine::Connections _connections;
};
