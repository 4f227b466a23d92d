#pragma once
#include "core/pool/PooledEffect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The level-pass gate: its arrow faces the camera, and the snake's head touching it passes
/// the level. Hidden again when the level is left.
class LevelPassGoLogic : public engine::Component, public PooledEffect {
public:
    std::string_view TypeName() const override { return "LevelPassGoLogic"; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// A gate made a trigger passes the level the same way.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Activates the gate at `position`; nothing while it is already shown.
    void Show(engine::Vector3 position);
    void OnLeavaGame();
    /// Swings the doors open from shut (also when the gate is shown again in a later level).
    void Open();
    /// The pool showed the gate: the doors swing open.
    void OnTakenFromPool(const PoolRequest&) override { Open(); }
    /// Hidden again through the pool.
    void EndEffect() override { OnLeavaGame(); }

    /// How far each door swings (degrees), after how long, over how long (seconds).
    static constexpr float kOpenAngle = 110, kOpenDelay = 0.2f, kOpenTime = 0.8f;

    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> camera;

private:
    void Touched(const engine::GameObject& other);
    bool _subscribed = false;
};
