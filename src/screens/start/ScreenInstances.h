#pragma once
#include "engine/scene/Ref.h"

class PlayerWarring;
class UISkillUp;
class UICoinsUP;
class NewPlayer;
class LevelSelectList;

/// The run's single screen components found by their `Instance()` accessors; a context
/// service, so every run (and every test) starts without any.
struct ScreenInstances {
    engine::Ref<PlayerWarring> warring;
    engine::Ref<UISkillUp> skillUp;
    engine::Ref<UICoinsUP> coinsUp;
    engine::Ref<NewPlayer> newPlayer;
    engine::Ref<LevelSelectList> levelList;
};
