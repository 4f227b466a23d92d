#pragma once
#include <optional>
#include <vector>

#include "engine/core/Context.h"
#include "engine/events/Event.h"
#include "snake/SnakeSegment.h"

class SnakeBody;

namespace engine {
class Rigidbody;
}

/// The snake's head: moves forward, slides along fences and stones, and reports touching a
/// body segment.
class SnakeHead : public SnakeSegment {
public:
    std::string_view TypeName() const override { return "SnakeHead"; }

    /// The head touched a body segment (moving, not folding).
    engine::Event<SnakeBody*> CollideBodyEvent;
    /// The head presses against a wall; carries the direction to slide along it.
    engine::Event<engine::Vector3> HeadCollisionEvent;

    void Awake() override;
    void OnDestroy() override;
    /// One fixed step forward at the snake's speed (when moving and not folding).
    void Move();
    /// The segment's folding, and the rigid body is kinematic exactly while folding.
    void SetFolding(bool isFolding) override;
    /// Monsters biting the head stay through a loop (only the inner side is hurt).
    void CircleDropMonster() override {}
    /// Releases with damage every biter on the given side (true: right).
    void CircledRight();
    void CircledLeft();

    engine::Rigidbody* GetRigidbody() const;
    /// Raises `HeadCollisionEvent` for the wall contacts of the physics step just taken, if any.
    /// Runs once at the end of every physics step, after all its contact callbacks, so the slide
    /// needs every wall of the step and a stick input that comes after it wins the next turn.
    void FlushWallContacts();
    /// The ground-plane contact normal of a fence the head touched in the last physics step that
    /// stands against `direction` (x, z on the ground): the normal points back against it.
    std::optional<engine::Vector3> BlockingFence(engine::Vector3 direction) const;
    /// Whether `direction` (x, z on the ground) runs along a fence the head touched in the last
    /// physics step.
    bool AlongTouchedFence(engine::Vector3 direction) const;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// Physics steps a touched fence or stone stays part of the pocket the head is in.
    static constexpr int kPocketSteps = 5;

    /// A fence or stone the head touched lately, with the first contact normal of its latest step.
    struct WallTouch {
        engine::Ref<engine::Collider> wall;
        engine::Vector3 normal;
        int stepsAgo = 0;
    };

    void CircledSide(bool right);
    void TouchWall(const engine::Collision& collision, bool slide);
    void Slide(engine::Vector3 normal);

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Context::HookId _flushHook = 0;
    /// Sum of the first contact normals of every fence or stone pressed in this step: in a
    /// corner the head slides along the bisector instead of into the other wall.
    engine::Vector3 _wallNormal;
    int _wallContacts = 0;
    /// The walls touched in the last `kPocketSteps` steps. In a notch narrower than the head the
    /// contacts alternate between its two sides from one step to the next, so a pocket shows
    /// only over several steps.
    std::vector<WallTouch> _pocket;
    /// Ground-plane contact normals of the fences touched in this step, and in the last one
    /// (what steering checks between steps).
    std::vector<engine::Vector3> _fenceNormals;
    std::vector<engine::Vector3> _touchedFenceNormals;
};
