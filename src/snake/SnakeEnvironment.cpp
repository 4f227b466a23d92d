/*
 * Gives the snake its link to the stage, one binding per engine context. A holder service starts
 * with the base class, and Install swaps in another implementation. The base versions here build
 * objects from templates, return values set on the object, or do nothing.
 */
#include "snake/SnakeEnvironment.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/time/Time.h"
#include "snake/Snake.h"

namespace {
struct SnakeEnvironmentHolder {
    std::unique_ptr<SnakeEnvironment> environment = std::make_unique<SnakeEnvironment>();
};

// Returns null when the template does not load, so callers must check the result.
engine::GameObject* FromTemplate(std::string_view path) {
    auto t = engine::Resources::Load(path);
    return t ? engine::Instantiate(t) : nullptr;
}
}  // namespace

SnakeEnvironment& SnakeEnvironment::Current() {
    return *engine::Context::Current().Service<SnakeEnvironmentHolder>().environment;
}

void SnakeEnvironment::Install(std::unique_ptr<SnakeEnvironment> environment) {
    // A null binding is ignored, because Current dereferences the holder's pointer
    // unconditionally. A successful install destroys the previous binding along with its events,
    // so references from Current and subscriptions must be taken afterwards.
    if (environment)
        engine::Context::Current().Service<SnakeEnvironmentHolder>().environment = std::move(environment);
}

engine::GameObject* SnakeEnvironment::CreateSnakeHead() {
    return FromTemplate("SceneObject/Snake/head");
}
engine::GameObject* SnakeEnvironment::CreateSnakeBody() {
    return FromTemplate("SceneObject/Snake/snake_body");
}
void SnakeEnvironment::ShowEatTailEffect(engine::Vector3) {}
void SnakeEnvironment::AddStageSnakeBody(SnakeBody&) {}
void SnakeEnvironment::RemoveStateSnakeBody(SnakeBody&) {}
SnakeLevelStart SnakeEnvironment::GetLevelInfo() {
    return levelStart;
}
void SnakeEnvironment::PauseLevel() {
    // Nothing in this base sets the scale back; resuming is left to the caller's side.
    engine::Time::SetTimeScale(0.0f);
}
bool SnakeEnvironment::IsInvincible(Snake&) {
    return invincible;
}
bool SnakeEnvironment::IsMonster(engine::GameObject&) {
    return false;
}
Snake* SnakeEnvironment::GetSnake() {
    return snake.Get();
}
