/*
 * Finds the coin shop through the context's ScreenInstances, giving null until SkillUpGroup
 * registers it.
 */
#include "screens/skills/UICoinsUP.h"

#include "engine/core/Context.h"
#include "screens/start/ScreenInstances.h"

UICoinsUP* UICoinsUP::Instance() {
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<ScreenInstances>().coinsUp.Get();
}
