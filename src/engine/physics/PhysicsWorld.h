#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

/// The physics world of one context (`ctx.Service<PhysicsWorld>()`), made when the first
/// collider or body is enabled. It watches the transforms of its colliders and bodies, and each
/// fixed step brings those that changed (and only those) into the world, takes
/// exactly one Bullet step, writes dynamic bodies back to their transforms, gathers contacts
/// from the contact manifolds and then delivers enter/stay/exit to both sides, in the order of
/// collider creation.
class PhysicsWorld {
public:
    /// Order of the step's hook within `FramePhase::Physics`: a later hook runs after the step's
    /// contact callbacks, with every contact of the step delivered.
    static constexpr int kStepHookOrder = 0;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `dt` seconds, with its contact callbacks (the frame hook calls it).
    void Step(float dt);
    /// Brings transforms changed since the last look into the world.
    void SyncTransforms();

    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const { return !GetIgnoreLayerCollision(layer1, layer2); }

    /// Every hit along the ray, nearest first, into `out` (cleared first).
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& out);
    /// Every hit of a swept sphere, nearest first; overlaps at the start come first with distance 0.
    void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                       std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out);
    /// Colliders touching or inside the sphere, in creation order.
    void OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);

    /// Scratch buffers for the allocation-free query forms.
    std::vector<RaycastHit>& hitScratch() { return _hitScratch; }
    std::vector<Collider*>& colliderScratch() { return _colliderScratch; }

    std::size_t colliderCount() const { return _colliders.size(); }
    std::size_t bodyCount() const { return _bodies.size(); }
    /// The Bullet world (benchmarks and diagnostics).
    btDiscreteDynamicsWorld& bullet() { return *_world; }

    // Called by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    /// Rebuilds a collider after its shape, centre or trigger flag changed.
    void RebuildCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    /// Re-enters a body after its kind (dynamic/kinematic) changed, so contact pairs are re-filtered.
    void ReinsertBody(Rigidbody& b);
    void UpdateAabb(btCollisionObject& object);
    /// A collider's or body's transform or layer changed (their transform watchers call these).
    void Touched(Collider& c);
    void Touched(Rigidbody& b);

    /// The collider behind a Bullet object (and compound child index), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// Whether Bullet should pair two objects: at least one body, not the same body, layers that
    /// collide, and either a trigger or a dynamic body among them.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    enum class EventKind { Enter, Stay, Exit };
    struct RawContact {
        std::uint64_t key;
        Collider* a;  // lower serial
        Collider* b;
        Vector3 point;
        Vector3 normal;  // toward a
        float separation;
    };
    struct Pair {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        std::size_t first;
        std::size_t count;
    };
    struct Event {
        EventKind kind;
        const Pair* pair;
    };

    /// With `stepFollows` the boxes of active bodies are left to the step.
    void SyncTransforms(bool stepFollows);
    void SyncBody(Rigidbody& b, bool stepFollows);
    void SyncCollider(Collider& c, bool stepFollows);
    Rigidbody* FindBody(const Collider& c) const;
    /// Changes whenever the body a collider belongs to may have changed: a reparenting anywhere
    /// in the scene, or a body entering or leaving this world.
    std::uint64_t Topology() const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void RebuildBody(Rigidbody& b);
    void AddBodyToWorld(Rigidbody& b);
    void RefilterAll();
    void WriteBack();
    void GatherContacts();
    void Deliver();
    void DeliverTrigger(Collider& receiver, Collider& other, EventKind kind);
    void DeliverCollision(Collider& receiver, Collider& other, const Pair& pair, bool flip, EventKind kind);
    template <typename F>
    void ForEachReceiver(Collider& receiver, F&& call);

    Context* _context;
    Context::HookId _hook = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<Collider*> _colliders;  // in the world, in registration order
    std::vector<Rigidbody*> _bodies;
    // Bodies and colliders whose transform or layer changed since the last sync, and the lists
    // a sync works through (in the order of the lists above).
    std::vector<Rigidbody*> _movedBodies;
    std::vector<Collider*> _movedColliders;
    std::vector<Rigidbody*> _syncBodies;
    std::vector<Collider*> _syncColliders;
    std::uint64_t _nextOrder = 0;
    std::uint32_t _nextSerial = 0;
    std::uint64_t _bodyChanges = 0;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    std::array<std::uint32_t, 32> _ignore{};  // bit j of _ignore[i]: layers i and j do not collide
    bool _refilter = false;

    std::vector<RawContact> _raw;
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Event> _events;
    Collision _collision;
    std::vector<RaycastHit> _hitScratch;
    std::vector<Collider*> _colliderScratch;
    std::vector<Collider*> _inside;
};

}  // namespace engine
