#include "screens/MenuFocus.h"

#include "core/play/PlayManager.h"
#include "engine/input/MenuInput.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "screens/hud/PlayGame.h"

void InstallMenuFocus() {
    // While a level runs the arrows steer the snake; every other moment (start screen, pause,
    // level end, revive, the first-play pages over a paused level) belongs to the menus.
    engine::ui::FocusNavigator::Get().SetActiveCondition([] {
        const PlayManager& play = PlayManager::GetInstance();
        return !(play.GetState() == PlayManager::PlayState::Playing && engine::Time::timeScale() > 0.0f);
    });
    engine::MenuInput::Instance().SetPauseAction([] {
        if (PlayGame* hud = PlayGame::Instance()) hud->ClickPaus();
    });
}
