#pragma once
#include "engine/events/Event.h"
#include "engine/events/ScopedConnection.h"

class Monster;

/// Relays monsters' hit points to the in-game health labels.
class BooldManager {
public:
    static BooldManager& GetInstance();

    /// A monster's hit points changed (also raised at spawn).
    engine::Event<Monster*, float> MonsterBoold;
    /// A monster's label is to be hidden.
    engine::Event<Monster*> OnUnShow;
    /// Every label is to be cleared (the level was left).
    engine::Event<> ClearMonsterBoold;

    /// Clears the labels whenever the play flow leaves a level.
    void Init();
    void ShowMosterBoold(Monster* monster, float hp);
    void UnShowBoold(Monster* monster);
    void ClearBoold();

private:
    engine::ScopedConnection _onLeave;
    bool _inited = false;
};
