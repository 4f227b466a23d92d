#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui
namespace NorkCore {
class SoundHelp;
}

/// The start screen between levels: title, Play, Settings, the sign-in button with its
/// reminder dot, the difficulty warning and, while the profile is not being saved, a notice
/// under the title that says so. Play spends energy, sets the snake's record from
/// the skill levels and starts the profile's current level; the widgets slide aside during a
/// level and back when the player leaves it.
class StartGame : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "StartGame"; }
    int GetLayerIndex() const override { return 1; }

    void OnPlay();
    void OnSetting();
    void ClickSignBtn();
    /// The sign-in button is there only once `GameLevel` is above 3.
    void IsShowSign();
    void ShowSignPoint();
    /// Writes the skill levels' hit points, speed, fold speed and attack into the snake's record;
    /// false (logged) when a skill level has no table row.
    bool SetSnakeConfig();
    void OnLeaveGame();
    /// The level could not be started: the energy comes back, the widgets slide in again and a
    /// toast says so.
    void OnStartFailed();
    /// Whether the notice that progress is not being saved is shown.
    bool SavingNoticeShown() const;

protected:
    void OnInited() override;
    /// Follows the profile's saving state: a save can fail (or succeed again) at any time.
    void Update() override;

private:
    void OnPlayAni();
    void PlayBackwards();
    void OnLevelPass(int levelId);
    void OnLevelLoadFailed(int levelId);
    void OnGameStart();

    engine::Ref<engine::GameObject> _warringHint;
    engine::Ref<engine::GameObject> _savingNotice;
    /// The art in the middle of the screen, where the difficulty warnings also appear.
    engine::Ref<engine::GameObject> _stageArt;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _play;
    engine::Ref<engine::ui::Button> _setting;
    engine::Ref<engine::ui::RectTransform> _gameName;
    engine::Ref<engine::ui::Button> _signBtn;
    engine::Ref<engine::GameObject> _signPoint;
    engine::Ref<NorkCore::SoundHelp> _sound;
    engine::Connections _connections;
    /// Energy spent by the Play press whose level is still loading (refunded when it fails).
    int _pendingVigor = 0;
    /// The widgets are out of view (or on their way out).
    bool _slidOut = false;
};
