#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelBase.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class CanvasGroup;
}
class Snake;

/// The in-game HUD: the pause button, the developer pass button and the flashing
/// level-passed notice. Shown at a level start and on revival; hidden when the snake dies,
/// the level is passed or the player leaves.
class PlayGame : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "PlayGame"; }
    int GetLayerIndex() const override { return 1; }
    /// The live instance of the current context, or null.
    static PlayGame* Instance();

    /// The coins reached the requirement: starts the notice's endless flash unless it runs.
    static void ShowLevelPass();
    /// The notice is flashing.
    bool IsFlashing() const { return _flash && _flash->IsActive(); }

    void OnStartGame();
    void OnSnakeRevive();
    void OnLevelPass(int levelId);
    void OnSnakeDied();
    void Hide();
    void ClickPaus();
    void ClickTest();

    // Designer-set child paths.
    std::string PausBtnPath = "GmaePausBtn";
    std::string TestBtnPath = "TestBtn";
    std::string NoticePath = "LevelPassText";

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void OnSnakeInited(Snake* snake);
    void StopFlash();

    engine::Ref<engine::ui::CanvasGroup> _notice;
    engine::Ref<engine::AudioSource> _sound;
    engine::Ref<Snake> _snake;
    engine::TweenPtr _flash;
    engine::Connections _connections;
};
