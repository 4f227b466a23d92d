#pragma once
#include "engine/scene/Ref.h"

class PlayGame;
class LevelPausPanel;
class PromptCenter;

/// The run's single HUD panels, found by their `Instance()` accessors; a context service, so
/// every run (and every test) starts without any.
struct HudViews {
    engine::Ref<PlayGame> playGame;
    engine::Ref<LevelPausPanel> pause;
    engine::Ref<PromptCenter> prompt;
};
