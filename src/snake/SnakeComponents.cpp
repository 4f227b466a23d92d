#include "snake/SnakeComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "snake/PlayerController.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeHead.h"

void RegisterSnakeComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Snake>("Snake");
    reg.Register<SnakeHead>("SnakeHead");
    reg.Register<SnakeBody>("SnakeBody");
    reg.Register<PlayerController>("PlayerController", [](PlayerController& p, const engine::FieldReader& f) {
        p.joystickPath = f.String("joystickPath", p.joystickPath);
    });
}
