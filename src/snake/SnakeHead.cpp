/*
 * Drives the snake's head: forward motion, sliding along walls, biting bodies and striking back at
 * monsters that get circled. Collision callbacks only collect wall normals; a physics-phase hook
 * then merges them into one new heading and raises HeadCollisionEvent. The same hook publishes the
 * fence normals that FenceBlocks tests steering directions against. Most reactions are skipped
 * while the head is folding or not moving.
 */
#include "snake/SnakeHead.h"

#include "core/config/SnakeConfig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "snake/ICirclable.h"
#include "snake/SnakeBody.h"

void SnakeHead::Awake() {
    SnakeSegment::Awake();
    _collider = GetComponent<engine::Collider>();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = &gameObject().AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(84);  // vertical position and rotation about x and z frozen
    body->SetMass(999);
    _rigidbody = body;
    // Ordered one after the physics step's hook so that the step's contacts are gathered before
    // they are merged. The hook holds a Ref and checks it, and OnDestroy removes the hook.
    _flushHook = engine::Context::Current().AddFrameHook(engine::FramePhase::Physics,
                                                         engine::PhysicsWorld::kStepHookOrder + 1,
                                                         [self = engine::Ref<SnakeHead>(this)] {
                                                             if (SnakeHead* head = self.Get())
                                                                 head->FlushWallContacts();
                                                         });
}

void SnakeHead::OnDestroy() {
    SnakeSegment::OnDestroy();
    engine::Context::Current().RemoveFrameHook(_flushHook);
    CollideBodyEvent.Clear();
    HeadCollisionEvent.Clear();
}

engine::Rigidbody* SnakeHead::GetRigidbody() const {
    return _rigidbody.Get();
}

void SnakeHead::Move() {
    if (!_isMoving || _isFolding || !_snakeConfig) return;
    engine::Transform& t = transform();
    // Covers one fixed step of distance, so it has to be called once per fixed step to keep the
    // configured speed.
    t.SetPosition(t.position() + t.forward() * (_snakeConfig->Speed * engine::Time::fixedDeltaTime()));
}

void SnakeHead::SetFolding(bool isFolding) {
    SnakeSegment::SetFolding(isFolding);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // While folding the body is kinematic; on release both velocities are zeroed so that no
        // leftover motion carries the head off.
        body->SetIsKinematic(isFolding);
        if (!isFolding) {
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
        }
    }
}

void SnakeHead::OnCollisionEnter(const engine::Collision& collision) {
    TouchWall(collision, false);
}

void SnakeHead::OnCollisionStay(const engine::Collision& collision) {
    TouchWall(collision, true);
}

void SnakeHead::TouchWall(const engine::Collision& collision, bool slide) {
    if (collision.contactCount() < 1 || !collision.gameObject) return;
    bool fence = collision.gameObject->CompareTag(engine::Tags::Fence);
    if (!fence && !collision.gameObject->CompareTag(engine::Tags::Stone)) return;
    engine::Vector3 normal = collision.GetContact(0).normal;
    engine::Vector3 flat = engine::Vector3{normal.x, 0, normal.z}.normalized();
    // Fence normals are recorded from the first touch, even while the head stands still or folds,
    // because FenceBlocks needs them. Stones only take part in sliding.
    if (fence) _fenceNormals.push_back(flat);
    // Sliding starts from the second step of a contact, as long as the contact stays.
    if (!slide || !_isMoving || _isFolding) return;
    _wallNormal = _wallNormal + normal;
    _wallNormals.push_back(flat);
    ++_wallContacts;
}

void SnakeHead::FlushWallContacts() {
    // Done before the early return so that a step without fence contact empties the published list
    // and steering is free again.
    _touchedFenceNormals.swap(_fenceNormals);
    _fenceNormals.clear();
    if (_wallContacts == 0) return;
    engine::Vector3 n{_wallNormal.x, 0, _wallNormal.z};
    const std::vector<engine::Vector3> normals = std::move(_wallNormals);
    _wallNormals.clear();
    _wallNormal = engine::Vector3::zero();
    _wallContacts = 0;
    // Opposite walls cancel out: (1, 0, 0) and (-1, 0, 0) sum to zero, which gives no direction to
    // slide in. The contacts were already cleared above, so none carry over to the next step.
    if (!_isMoving || _isFolding || n.sqrMagnitude() < 1e-8f) return;
    n = n.normalized();
    engine::Vector3 forward = transform().forward();
    // The sign picks the tangent that does not point against the heading. Example: forward (0.6,
    // 0, 0.8) and n (0, 0, -1) give a cross y of 0.6, so the sign is 1 and the tangent is (1, 0,
    // 0).
    float sign = engine::Vector3::Cross(forward, n).y < 0 ? -1.0f : 1.0f;
    // The wall's tangent on the ground plane, on the side closest to the current heading.
    float vx = -n.z * sign;
    float vz = n.x * sign;
    // In a corner every tangent runs into one of the walls, and the head would stay pinned there
    // for good (a freshly regrown snake may not turn yet): it turns out of the corner instead.
    for (const engine::Vector3& wall : normals) {
        // A single wall's tangent has a dot product of 0 with its normal and passes. In a corner
        // with normals (-1, 0, 0) and (0, 0, -1), the same forward gives the tangent (-0.71, 0,
        // 0.71), whose dot product with the second normal is -0.71, so the head takes the merged
        // normal (-0.71, 0, -0.71) instead.
        if (vx * wall.x + vz * wall.z < -0.1f) {
            vx = n.x;
            vz = n.z;
            break;
        }
    }
    HeadCollisionEvent.Invoke({vx, forward.y, vz});
}

bool SnakeHead::FenceBlocks(engine::Vector3 direction) const {
    // Below zero by a margin: a stick held along the fence, give or take the contact's
    // numerical noise, still turns the head.
    constexpr float kInto = -0.01f;
    engine::Vector3 d = engine::Vector3{direction.x, 0, direction.z}.normalized();
    for (const engine::Vector3& n : _touchedFenceNormals) {
        // For normal (0, 0, -1), direction (1, 0, 0) gives 0 and is allowed, while (0.6, 0, 0.8)
        // gives -0.8 and is blocked. One opposing fence is enough.
        if (n.x * d.x + n.z * d.z < kInto) return true;
    }
    return false;
}

void SnakeHead::OnTriggerEnter(engine::Collider& other) {
    if (!_isMoving || _isFolding) return;
    if (!other.gameObject().CompareTag(engine::Tags::Body)) return;
    if (auto* body = other.gameObject().GetComponent<SnakeBody>()) CollideBodyEvent.Invoke(body);
}

void SnakeHead::CircledRight() {
    CircledSide(true);
}
void SnakeHead::CircledLeft() {
    CircledSide(false);
}

void SnakeHead::CircledSide(bool right) {
    // Iterates over a copy because the loop erases from _biteMonster, and BeCircled may lead to
    // further changes.
    const std::vector<Biter> biters = _biteMonster;
    for (const Biter& b : biters) {
        engine::Component* monster = b.monster.Get();
        if (!monster || b.isRight != right) continue;
        // Drops every entry of this monster, on either side, before BeCircled runs.
        std::erase_if(_biteMonster, [monster](const Biter& x) { return x.monster == monster; });
        if (auto* c = dynamic_cast<ICirclable*>(monster))
            c->BeCircled(_snakeConfig ? _snakeConfig->AP : 0.0f);
        // Health returns to the configured value for each biter handled, whether or not it
        // implements ICirclable.
        _currentHP = ConfigHP();
        RestoreColor();
    }
}
