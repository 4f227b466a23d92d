#include "snake/SnakeHead.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    if (fence) _fenceNormals.push_back(engine::Vector3{normal.x, 0, normal.z}.normalized());
    if (!_isMoving || _isFolding) return;
    engine::Ref<engine::Collider> wall(collision.collider);
    auto known =
        std::find_if(_pocket.begin(), _pocket.end(), [&](const WallTouch& t) { return t.wall == wall; });
    if (known == _pocket.end()) {
        _pocket.push_back({wall, normal, 0});
    } else {
        *known = {wall, normal, 0};
    }
    // Sliding starts from the second step of a contact, as long as the contact stays.
    if (!slide) return;
    _wallNormal = _wallNormal + normal;
    ++_wallContacts;
}

void SnakeHead::FlushWallContacts() {
    _touchedFenceNormals.swap(_fenceNormals);
    _fenceNormals.clear();
    const engine::Vector3 pressed = std::exchange(_wallNormal, engine::Vector3::zero());
    if (std::exchange(_wallContacts, 0) > 0 && _isMoving && !_isFolding) Slide(pressed);
    for (WallTouch& t : _pocket) ++t.stepsAgo;
    std::erase_if(_pocket, [](const WallTouch& t) { return t.stepsAgo >= kPocketSteps; });
}

void SnakeHead::Slide(engine::Vector3 normal) {
    engine::Vector3 n{normal.x, 0, normal.z};
    if (n.sqrMagnitude() < 1e-8f) return;
    n = n.normalized();
    engine::Vector3 forward = transform().forward();
    float sign = engine::Vector3::Cross(forward, n).y < 0 ? -1.0f : 1.0f;
    // The wall's tangent on the ground plane, on the side closest to the current heading.
    float vx = -n.z * sign;
    float vz = n.x * sign;
    // In a corner or a notch every tangent runs into another wall of the pocket, and the head
    // would stay pinned there for good (a freshly regrown snake may not turn yet): it turns out
    // of the pocket instead, away from all of its walls.
    for (const WallTouch& t : _pocket) {
        engine::Vector3 wall = engine::Vector3{t.normal.x, 0, t.normal.z}.normalized();
        if (vx * wall.x + vz * wall.z >= -0.1f) continue;
        engine::Vector3 out;
        for (const WallTouch& u : _pocket) out = out + u.normal;
        out.y = 0;
        if (out.sqrMagnitude() < 1e-8f) out = n;
        out = out.normalized();
        vx = out.x;
        vz = out.z;
        break;
    }
    HeadCollisionEvent.Invoke({vx, forward.y, vz});
}

std::optional<engine::Vector3> SnakeHead::BlockingFence(engine::Vector3 direction) const {
    // Below zero by a margin: a stick held along the fence, give or take the contact's
    // numerical noise, still turns the head.
    constexpr float kInto = -0.01f;
    engine::Vector3 d = engine::Vector3{direction.x, 0, direction.z}.normalized();
    for (const engine::Vector3& n : _touchedFenceNormals) {
        if (n.x * d.x + n.z * d.z < kInto) return n;
    }
    return std::nullopt;
}

bool SnakeHead::AlongTouchedFence(engine::Vector3 direction) const {
    constexpr float kAlong = 0.05f;  // about 3 degrees off the fence's line
    engine::Vector3 d = engine::Vector3{direction.x, 0, direction.z}.normalized();
    for (const engine::Vector3& n : _touchedFenceNormals) {
        if (std::fabs(n.x * d.x + n.z * d.z) <= kAlong) return true;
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
