#include "snake/SnakeEnvironment.h"

#include "engine/core/Context.h"
#include "engine/time/Time.h"

namespace {
struct SnakeEnvironmentHolder {
    std::unique_ptr<SnakeEnvironment> environment = std::make_unique<SnakeEnvironment>();
};
}  // namespace

SnakeEnvironment& SnakeEnvironment::Current() {
    return *engine::Context::Current().Service<SnakeEnvironmentHolder>().environment;
}

void SnakeEnvironment::Install(std::unique_ptr<SnakeEnvironment> environment) {
    if (environment)
        engine::Context::Current().Service<SnakeEnvironmentHolder>().environment = std::move(environment);
}

void SnakeEnvironment::AddStageSnakeBody(SnakeBody&) {}
void SnakeEnvironment::RemoveStateSnakeBody(SnakeBody&) {}
SnakeLevelStart SnakeEnvironment::GetLevelInfo() {
    return levelStart;
}
void SnakeEnvironment::PauseLevel() {
    engine::Time::SetTimeScale(0.0f);
}
