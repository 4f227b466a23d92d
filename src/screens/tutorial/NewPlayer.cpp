#include "screens/tutorial/NewPlayer.h"

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/PanelInstance.h"
#include "profile/PlayerManager.h"
#include "screens/tutorial/NewAttack.h"
#include "screens/tutorial/NewPlay.h"

NewPlayer* NewPlayer::Instanec() {
    return NorkCore::PanelInstance<NewPlayer>::Get();
}

void NewPlayer::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<NewPlayer>::Set(this);
    if (engine::Transform* t = transform().Find("Play")) _play = t->gameObject().GetComponent<NewPlay>();
    if (engine::Transform* t = transform().Find("Attack"))
        _attack = t->gameObject().GetComponent<NewAttack>();
    if (!_play || !_attack) engine::Log::Warning("NewPlayer: no \"Play\" pages or \"Attack\" hint");
    if (auto* a = _attack.Get()) a->gameObject().SetActive(false);
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &NewPlayer::OnGameStart});
    _connections += play.LeaveGameEvent.Connect({this, &NewPlayer::OnLeaveGame});
}

void NewPlayer::OnDestroy() {
    NorkCore::PanelInstance<NewPlayer>::Release(this);
}

void NewPlayer::OnGameStart() {
    ShowNewPlay();
    PlayerManager::GetInstance().SetNewAttackGate(false);
}

void NewPlayer::ShowNewPlay() {
    // Both conditions must hold: a new player on a level other than 1 sees no pages.
    if (!PlayerManager::GetInstance().GetIsNewPlay() || PlayManager::GetInstance().GetCurrentLevelId() != 1)
        return;
    NewPlay* pages = _play.Get();
    // Returning before PauseLevel matters, because without pages there is no last page to resume
    // the level.
    if (!pages) return;
    pages->Show();
    pages->gameObject().SetActive(true);
    PlayManager::GetInstance().PauseLevel();
}

void NewPlayer::OnLeaveGame() {
    ShowNewAttack();
}

void NewPlayer::ShowNewAttack() {
    if (!PlayerManager::GetInstance().GetIsNewAttakc()) return;
    if (auto* a = _attack.Get()) a->Show();
}
