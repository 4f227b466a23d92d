#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// The difficulty warning on the start screen: two bubbles ("Attack", "Hp") that say the next
/// level's monsters outclass the snake's skills, shown until the next pointer press.
class PlayerWarring : public engine::Component {
public:
    std::string_view TypeName() const override { return "PlayerWarring"; }

    /// The run's warning, or null before its object exists.
    static PlayerWarring* Instance();

    /// Compares level `levelId`'s first monster with the snake's skills and shows the bubbles
    /// that apply; only for levels 1 to 40 that were not passed before.
    void ShowWarring(int levelId);

    bool AttackShown() const;
    bool HpShown() const;

    // The values of the last check.
    double levelBlood = 0;
    double levelAttack = 0;
    double snakeAttack = 0;
    double snakeHp = 0;
    int passedLevel = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _attack;
    engine::Ref<engine::GameObject> _hp;
};
