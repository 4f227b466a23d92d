#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

class NewPlay;
class NewAttack;

/// The tutorial panel: the first-play pages ("Play") over a new player's level 1 and the attack
/// hint ("Attack") on the start screen after a first failed level.
class NewPlayer : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "NewPlayer"; }
    int GetLayerIndex() const override { return 4; }

    /// The run's tutorial panel, or null before it is loaded.
    static NewPlayer* Instanec();

    void OnGameStart();
    /// Level 1 for a new player: the first page shows and the level pauses.
    void ShowNewPlay();
    void OnLeaveGame();
    void ShowNewAttack();

    NewPlay* Play() const { return _play.Get(); }
    NewAttack* Attack() const { return _attack.Get(); }

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    engine::Ref<NewPlay> _play;
    engine::Ref<NewAttack> _attack;
    engine::Connections _connections;
};
