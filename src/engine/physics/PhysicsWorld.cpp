#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// These tags say what an object's user pointer holds, a Collider or a Rigidbody. The casts below
// depend on tag and pointer being set together; an object with neither tag is ignored.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
/// Manifold points farther apart than this are not contacts yet (Bullet keeps points up to its
/// breaking threshold, and broadphase overlaps are only bounding boxes).
constexpr float kContactSlop = 0.01f;
/// Rays without a limit end this far away (the world is a few hundred units across).
constexpr float kFar = 1.0e5f;

// Bullet asks this when two bounding boxes begin to overlap, and the answer comes from ShouldPair
// instead of Bullet's own group masks.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return world->ShouldPair(*a, *b);
    }
};

bool Accepts(const Collider& c, std::uint32_t mask, bool triggers) {
    int layer = c.gameObject().layer();
    // The range test comes first because shifting by a layer outside 0..31 is undefined. With the
    // mask ~(1u << 2), layer 2 is refused and layer 3 accepted.
    if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) return false;
    return triggers || !c.isTrigger();
}

/// Broadphase pre-test of queries: colliders by their own layer, bodies when one of their solid
/// colliders could be reported. A body none of whose colliders the query takes would still cost
/// a narrow-phase test (a penetration solve when the query starts inside it) for hits the result
/// callbacks then drop.
bool QueryNeeds(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject)
        return Accepts(*static_cast<const Collider*>(o->getUserPointer()), mask, triggers);
    if (o->getUserIndex() != kBodyObject) return false;
    const btCollisionShape* shape = o->getCollisionShape();
    const int children =
        shape && shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
    for (int i = 0; i < children; ++i) {
        const Collider* c = PhysicsWorld::ColliderOf(o, i);
        if (c && Accepts(*c, mask, triggers)) return true;
    }
    return false;
}

void SortHits(std::vector<RaycastHit>& hits) {
    // Stable, so hits at equal distance keep the order in which they were added; sweep overlaps,
    // all at distance 0, stay in creation order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

RaycastHit MakeHit(Collider& c, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = &c;
    h.transform = &c.transform();
    h.rigidbody = c.attachedRigidbody();
    return h;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _context(&Context::Current()) {
    // Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, and
    // building them touches every page (4.5 MB, a sixth of a headless start's page faults). A
    // steered minute of levels 1 to 200 keeps at most 15 pairs at once; past the pools Bullet
    // allocates from the heap, with the same results.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    // New pairs are looked for once per step, in one pass over the tree of moving boxes (against
    // itself and the tree of still ones), not at every box update: the snake moves some forty
    // trigger boxes each step, and each update would walk both trees from the root, meeting
    // each overlap twice. The pairs, and so every step's results, are the same.
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->m_deferedcollide = true;
    _broadphase = std::move(broadphase);
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    // Same inputs, same results: pairs are processed in a sorted order and the solver never
    // shuffles its rows.
    _world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    _world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    // Resolve every penetration with split impulses: Bullet's default feeds shallow ones back into
    // the velocity, so a body that runs into a wall drifts off it for ever after.
    _world->getSolverInfo().m_splitImpulse = true;
    _world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Push a penetrating body most of the way out in one step: with Bullet's 0.2 a body moved
    // into a wall every step (the snake's head) stays sunk about 0.35 into it.
    _world->getSolverInfo().m_erp2 = 0.8f;
    // Sleeping bodies keep their boxes; moved objects are updated where they are moved.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBt(_gravity));
    _filter = std::make_unique<PairFilter>(this);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _hook = _context->AddFrameHook(FramePhase::Physics, kStepHookOrder,
                                   [this] { Step(_context->time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook goes first so that no step can run during teardown. Colliders go before bodies:
    // RemoveBody would otherwise attach its colliders again to a world that is being destroyed.
    _context->RemoveFrameHook(_hook);
    while (!_colliders.empty()) RemoveCollider(*_colliders.back());
    while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

// ---------------------------------------------------------------------------------------------
// Registration

namespace {
/// The collider's centre in the world. Most colliders sit at their object's origin, whose world
/// position the transform keeps; TransformPoint of the zero vector gives exactly that value.
Vector3 CentreOf(const Collider& c, const Transform& t) {
    const Vector3 centre = c.center();
    // An exact comparison, not the tolerant ==, so that a tiny but real offset is not lost.
    if (centre.x == 0.0f && centre.y == 0.0f && centre.z == 0.0f) return t.position();
    return t.TransformPoint(centre);
}
}  // namespace

// A stamp that colliders remember when their body is looked up. While it is unchanged, no
// reparenting and no body added or removed can have changed the answer of FindBody.
std::uint64_t PhysicsWorld::Topology() const {
    // Both counters only grow, so their sum changes whenever either does.
    return _context->scene().hierarchyVersion() + _bodyChanges;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* b = t->gameObject().GetComponent<Rigidbody>();
        // The nearest body on the object itself or an ancestor wins. A Rigidbody that is not in
        // this world is passed over and the walk continues upward.
        if (b && b->_world == this) return b;
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world == this) return;
    c._world = this;
    if (c._serial == 0) c._serial = ++_nextSerial;
    c._order = ++_nextOrder;
    _colliders.push_back(&c);
    c.transform().AddWatcher(c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c._world != this) return;
    if (Transform* t = c.watched()) t->RemoveWatcher(c);
    if (c._moved) {
        std::erase(_movedColliders, &c);
        c._moved = false;
    }
    std::replace(_syncColliders.begin(), _syncColliders.end(), &c, static_cast<Collider*>(nullptr));
    Detach(c);
    std::erase(_colliders, &c);
    c._world = nullptr;
}

void PhysicsWorld::Touched(Collider& c) {
    if (c._moved) return;
    c._moved = true;
    _movedColliders.push_back(&c);
}

void PhysicsWorld::Touched(Rigidbody& b) {
    if (b._moved) return;
    b._moved = true;
    _movedBodies.push_back(&b);
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    if (c._world != this) return;
    // Detach has to come first, as it undoes the old attachment through _owner and _object, which
    // Attach overwrites.
    Detach(c);
    Attach(c);
}

void PhysicsWorld::Attach(Collider& c) {
    Transform& t = c.transform();
    Rigidbody* body = FindBody(c);
    c._owner = body;
    // This and the next fields record what the shape and placement were built from. SyncTransforms
    // compares against them, so a value left stale here means a missed or repeated rebuild.
    c._seenTopology = Topology();
    c._shapeScale = t.lossyScale();
    c._shape = c.MakeShape(c._shapeScale);
    c._seenChange = t.changeCount();
    c._seenLayer = c.gameObject().layer();
    // A solid collider of a body has no object of its own. It joins _solid, and RebuildBody makes
    // it a child and assigns its index.
    if (body && !c._isTrigger) {
        body->_solid.push_back(&c);
        RebuildBody(*body);
        return;
    }
    c._childIndex = -1;
    c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c._object;
    o.setCollisionShape(c._shape.get());
    o.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(CentreOf(c, t))));
    o.setUserPointer(&c);
    o.setUserIndex(kColliderObject);
    o.setFriction(0.6f);
    // Bullet still finds contacts for such an object, which the trigger events need, but does not
    // push anything apart.
    if (c._isTrigger) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _world->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // The body lists its triggers so that RemoveBody can find them and attach them elsewhere.
    if (body) body->_triggers.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
    Rigidbody* body = c._owner;
    // Goes by the existing object and not by _isTrigger, because SetIsTrigger has already changed
    // the flag when the rebuild gets here.
    if (c._object) {
        _world->removeCollisionObject(c._object.get());
        c._object.reset();
        if (body) std::erase(body->_triggers, &c);
    } else if (body) {
        std::erase(body->_solid, &c);
        RebuildBody(*body);  // before the shape goes: the old compound points at it
    }
    c._owner = nullptr;
    c._childIndex = -1;
    // Freed last, when neither a collision object nor the body's shape points at it any more.
    c._shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._world == this) return;
    b._world = this;
    ++_bodyChanges;
    b._order = ++_nextOrder;
    _bodies.push_back(&b);
    Transform& t = b.transform();
    t.AddWatcher(b);
    b._compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, b._compound.get());
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b._body = std::make_unique<btRigidBody>(info);
    b._body->setUserPointer(&b);
    b._body->setUserIndex(kBodyObject);
    b._seenChange = t.changeCount();
    b._seenLayer = b.gameObject().layer();
    AddBodyToWorld(b);
    b._body->setLinearVelocity(ToBt(b._pendingVelocity));
    b._body->setAngularVelocity(ToBt(b._pendingAngularVelocity));
    b.ApplyFactors();
    // Colliders of the subtree that now belong to this body move over from wherever they were.
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->_world == this && c->_owner != &b && FindBody(*c) == &b) {
            Detach(*c);
            Attach(*c);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b._world != this) return;
    ++_bodyChanges;
    if (Transform* t = b.watched()) t->RemoveWatcher(b);
    if (b._moved) {
        std::erase(_movedBodies, &b);
        b._moved = false;
    }
    std::replace(_syncBodies.begin(), _syncBodies.end(), &b, static_cast<Rigidbody*>(nullptr));
    std::vector<Collider*> moved = b._solid;
    moved.insert(moved.end(), b._triggers.begin(), b._triggers.end());
    for (Collider* c : moved) Detach(*c);
    b._pendingVelocity = FromBt(b._body->getLinearVelocity());
    b._pendingAngularVelocity = FromBt(b._body->getAngularVelocity());
    _world->removeRigidBody(b._body.get());
    b._body.reset();
    b._compound.reset();
    std::erase(_bodies, &b);
    b._world = nullptr;
    for (Collider* c : moved) {
        if (c->_world == this) Attach(*c);
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& b) {
    // Has to come before the insertion, because Bullet looks at the static and kinematic flags
    // when a body enters.
    b.ApplyMassAndFlags();
    _world->addRigidBody(b._body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet parks bodies it sees as static; ours decide for themselves.
    b._body->forceActivationState(b._isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b._body->setDeactivationTime(0);
}

void PhysicsWorld::ReinsertBody(Rigidbody& b) {
    if (b._world != this) return;
    // Leaving the world drops the body's cached pairs, so they are filtered afresh when it
    // returns. As a side effect a dynamic body is awake afterwards.
    _world->removeRigidBody(b._body.get());
    AddBodyToWorld(b);
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    Transform& bt = b.transform();
    Vector3 origin = bt.position();
    // Children are stored in the body's frame. An unrotated body at (10, 0, 0) with a collider at
    // (12, 1, 0) gives the child the origin (2, 1, 0).
    Quaternion inverse = Quaternion::Inverse(bt.rotation());
    // The flag turns on Bullet's bounding tree over the children, used only for more than 8 of
    // them.
    auto compound = std::make_unique<btCompoundShape>(b._solid.size() > 8);
    for (std::size_t i = 0; i < b._solid.size(); ++i) {
        Collider& c = *b._solid[i];
        Transform& ct = c.transform();
        btTransform local(ToBt(inverse * ct.rotation()), ToBt(inverse * (CentreOf(c, ct) - origin)));
        compound->addChildShape(local, c._shape.get());
        // The child index equals the position in _solid. ColliderOf and SyncTransforms rely on
        // this, so a change to _solid must be followed by a rebuild.
        c._childIndex = static_cast<int>(i);
    }
    // One collider on the body's own object at its origin needs no compound around it.
    bool direct = b._solid.size() == 1 && &b._solid[0]->gameObject() == &b.gameObject() &&
                  b._solid[0]->_center == Vector3::zero();
    // The body leaves the world while its shape is swapped, because cached pairs were set up for
    // the old shape.
    _world->removeRigidBody(b._body.get());
    b._body->setCollisionShape(direct ? b._solid[0]->_shape.get() : compound.get());
    // Frees the old compound, which is possible only now that the body points to the new shape.
    // The new one is kept even when it is not in use; comparing it with the body's shape tells the
    // two cases apart.
    b._compound = std::move(compound);
    AddBodyToWorld(b);
}

void PhysicsWorld::UpdateAabb(btCollisionObject& object) {
    // An object without a broadphase handle is not in the world and has no box to update.
    if (object.getBroadphaseHandle()) _world->updateSingleAabb(&object);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody*>(object->getUserPointer());
    if (b->_solid.empty()) return nullptr;
    // With the single shape used directly there is no child index to go by, so the only solid
    // collider is the answer.
    if (object->getCollisionShape() != b->_compound.get()) return b->_solid[0];
    // A compound needs a valid child index; -1, meaning the caller had none, finds no collider.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->_solid.size())) return nullptr;
    return b->_solid[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        Rigidbody* body = nullptr;
        bool trigger = false;
        int layer = 0;
        bool valid = false;
    };
    auto describe = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kBodyObject) {
            s.body = static_cast<Rigidbody*>(o.getUserPointer());
            // A body is paired by the layer of its own object. Colliders on child objects may have
            // other layers, so GatherContacts checks each collider's layer before reporting.
            s.layer = s.body->gameObject().layer();
            s.valid = !s.body->_solid.empty();
        } else if (o.getUserIndex() == kColliderObject) {
            auto* c = static_cast<Collider*>(o.getUserPointer());
            s.body = c->_owner;
            s.trigger = c->_isTrigger;
            s.layer = c->gameObject().layer();
            s.valid = true;
        }
        return s;
    };
    Side x = describe(a), y = describe(b);
    if (!x.valid || !y.valid) return false;
    // Two objects without a body make no pair, so a static trigger does not report static
    // colliders.
    if (!x.body && !y.body) return false;
    // Keeps a body from meeting its own triggers.
    if (x.body == y.body) return false;
    if (!LayersCollide(x.layer, y.layer)) return false;
    // Placed before the last test so that triggers also notice kinematic bodies, which otherwise
    // pair only with dynamic ones.
    if (x.trigger || y.trigger) return true;
    return (x.body && !x.body->_isKinematic) || (y.body && !y.body->_isKinematic);
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(Vector3 g) {
    _gravity = g;
    _world->setGravity(ToBt(g));
    for (Rigidbody* b : _bodies) b->ApplyMassAndFlags();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    auto set = [&](int i, int j) {
        if (ignore) {
            // Row i holds one bit per other layer, and both rows are written to keep the matrix
            // symmetric: ignoring 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
            _ignore[static_cast<std::size_t>(i)] |= 1u << j;
        } else {
            _ignore[static_cast<std::size_t>(i)] &= ~(1u << j);
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // The work waits for the next sync, so a series of calls causes a single refiltering.
    _refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return ((_ignore[static_cast<std::size_t>(layer1)] >> layer2) & 1u) != 0;
}

void PhysicsWorld::RefilterAll() {
    // Bullet filters a pair only when it first forms: re-entering every object drops the pairs the
    // matrix now forbids and lets the next step form the ones it now allows.
    _refilter = false;
    for (Rigidbody* b : _bodies) ReinsertBody(*b);
    for (Collider* c : _colliders) {
        // Solid colliders of a body have no object; they were re-entered along with their body
        // above.
        if (!c->_object) continue;
        _world->removeCollisionObject(c->_object.get());
        _world->addCollisionObject(c->_object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    }
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::SyncTransforms() {
    SyncTransforms(false);
}

void PhysicsWorld::SyncTransforms(bool stepFollows) {
    if (_refilter) RefilterAll();
    if (_movedBodies.empty() && _movedColliders.empty()) return;
    // What changed since the last sync, bodies first, each in the order of the world's lists:
    // the same updates in the same order as a look at every body and collider would make.
    // Whatever changes while these are brought in is left for the next sync.
    auto byOrder = [](const auto* x, const auto* y) { return x->_order < y->_order; };
    _syncBodies.swap(_movedBodies);
    _syncColliders.swap(_movedColliders);
    std::sort(_syncBodies.begin(), _syncBodies.end(), byOrder);
    std::sort(_syncColliders.begin(), _syncColliders.end(), byOrder);
    for (Rigidbody* b : _syncBodies) b->_moved = false;
    for (Collider* c : _syncColliders) c->_moved = false;
    for (std::size_t i = 0; i < _syncBodies.size(); ++i) {
        Rigidbody* b = _syncBodies[i];
        if (b && b->_world == this) SyncBody(*b, stepFollows);
    }
    for (std::size_t i = 0; i < _syncColliders.size(); ++i) {
        Collider* c = _syncColliders[i];
        if (c && c->_world == this) SyncCollider(*c, stepFollows);
    }
    _syncBodies.clear();
    _syncColliders.clear();
}

void PhysicsWorld::SyncBody(Rigidbody& b, bool stepFollows) {
    Transform& t = b.transform();
    if (b.gameObject().layer() != b._seenLayer) {
        b._seenLayer = b.gameObject().layer();
        ReinsertBody(b);
    }
    if (t.changeCount() == b._seenChange) return;
    b._seenChange = t.changeCount();
    btRigidBody& body = *b._body;
    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose, from which Bullet
    // derives the velocity it pushes with; a dynamic body is teleported.
    if (!b._isKinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    // Bullet's step recomputes the box of every active body itself; doing it here as well would
    // do that work twice. Queries between steps need the boxes now.
    if (!stepFollows || !body.isActive()) UpdateAabb(body);
}

void PhysicsWorld::SyncCollider(Collider& c, bool stepFollows) {
    Transform& t = c.transform();
    if (c.gameObject().layer() != c._seenLayer) {
        RebuildCollider(c);  // re-enters it, so its pairs are filtered by the new layer
        return;
    }
    if (t.changeCount() == c._seenChange) return;
    c._seenChange = t.changeCount();
    // A collider away from its body's object may have been reparented to another body.
    // Looking for the body walks the ancestors' components, so only after the topology changed.
    bool mayHaveMoved =
        (!c._owner || &c._owner->gameObject() != &c.gameObject()) && c._seenTopology != Topology();
    if (mayHaveMoved) c._seenTopology = Topology();
    if (!(t.lossyScale() == c._shapeScale) || (mayHaveMoved && FindBody(c) != c._owner)) {
        RebuildCollider(c);
        return;
    }
    if (c._object) {
        c._object->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(CentreOf(c, t))));
        UpdateAabb(*c._object);
    } else if (c._owner && c._owner->_body->getCollisionShape() == c._owner->_compound.get()) {
        Transform& bt = c._owner->transform();
        Quaternion inverse = Quaternion::Inverse(bt.rotation());
        btTransform local(ToBt(inverse * t.rotation()), ToBt(inverse * (CentreOf(c, t) - bt.position())));
        btCompoundShape& compound = *c._owner->_compound;
        const btTransform& old = compound.getChildTransform(c._childIndex);
        if (!(old.getOrigin() - local.getOrigin()).fuzzyZero() || !(old.getBasis() == local.getBasis())) {
            compound.updateChildTransform(c._childIndex, local);
            btRigidBody& body = *c._owner->_body;
            if (!stepFollows || !body.isActive()) UpdateAabb(body);
        }
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms(true);
    // Taken before the solver changes the velocities, so that collision callbacks can report the
    // speed of the impact.
    for (Rigidbody* b : _bodies) b->_preStepVelocity = FromBt(b->_body->getLinearVelocity());
    // With 0 as the maximum of substeps Bullet makes one step of exactly dt and neither splits it
    // nor saves up leftover time.
    _world->stepSimulation(dt, 0, dt);
    WriteBack();
    GatherContacts();
    // Last, so that handlers see the new poses and may add or remove colliders without disturbing
    // the contact gathering.
    Deliver();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        const btRigidBody& body = *b->_body;
        // Kinematic bodies are driven by their transforms, not the other way round, and a sleeping
        // body has not moved.
        if (b->_isKinematic || !body.isActive()) continue;
        const btTransform& w = body.getWorldTransform();
        Transform& t = b->transform();
        t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        // Marks this move as already known; without it the next sync would take it for a teleport
        // and wake the body.
        b->_seenChange = t.changeCount();
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld::GatherContacts() {
    _raw.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kContactSlop) continue;
            Collider* a = ColliderOf(m->getBody0(), p.m_index0);
            Collider* b = ColliderOf(m->getBody1(), p.m_index1);
            // Points that cannot be traced to two different colliders are dropped.
            if (!a || !b || a == b) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            // Bullet may list the two sides in either order. Putting the smaller serial first
            // gives a pair one key in each step, and the normal is flipped with it so that it
            // points from b toward a.
            if (a->_serial > b->_serial) {
                std::swap(a, b);
                normal = -normal;
            }
            Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // The key packs both serials: 3 and 7 give (3 << 32) | 7, so sorting goes by the first
            // serial and then by the second.
            _raw.push_back({(static_cast<std::uint64_t>(a->_serial) << 32) | b->_serial, a, b, point, normal,
                            p.getDistance()});
        }
    }
    // Brings the points of a pair together even when they come from several manifolds; being
    // stable, it keeps their order within the pair.
    std::stable_sort(_raw.begin(), _raw.end(),
                     [](const RawContact& x, const RawContact& y) { return x.key < y.key; });
    _current.clear();
    for (std::size_t i = 0; i < _raw.size();) {
        // Finds the run of equal keys. For keys K, K, M the first run has i = 0 and j = 2, so the
        // pair stores first 0 and count 2.
        std::size_t j = i;
        while (j < _raw.size() && _raw[j].key == _raw[i].key) ++j;
        Collider* a = _raw[i].a;
        Collider* b = _raw[i].b;
        if (LayersCollide(a->gameObject().layer(), b->gameObject().layer())) {
            _current.push_back({_raw[i].key, a, b, a->_isTrigger || b->_isTrigger, i, j - i});
        }
        i = j;
    }
}

void PhysicsWorld::Deliver() {
    _events.clear();
    std::size_t p = 0;
    std::size_t c = 0;
    // Merges two lists sorted by key. Previous pairs 1, 2 and current pairs 2, 3 give Exit for 1,
    // Stay for 2 and Enter for 3. Events point into these lists, so neither may change before
    // delivery ends.
    while (p < _previous.size() || c < _current.size()) {
        if (c == _current.size() || (p < _previous.size() && _previous[p].key < _current[c].key)) {
            _events.push_back({EventKind::Exit, &_previous[p++]});
        } else if (p == _previous.size() || _current[c].key < _previous[p].key) {
            _events.push_back({EventKind::Enter, &_current[c++]});
        } else {
            _events.push_back({EventKind::Stay, &_current[c++]});
            ++p;
        }
    }
    for (const Event& e : _events) {
        Collider* a = e.pair->a.Get();
        Collider* b = e.pair->b.Get();
        if (!a || !b) continue;  // a side was destroyed: there is nothing to name it by
        if (e.pair->trigger) {
            DeliverTrigger(*a, *b, e.kind);
            // The handlers just called may have destroyed either collider, so both are looked up
            // again before the other side is told.
            if ((b = e.pair->b.Get()) && (a = e.pair->a.Get())) DeliverTrigger(*b, *a, e.kind);
        } else {
            // The first collider receives the stored normal as it is, and the second, below,
            // receives it reversed.
            DeliverCollision(*a, *b, *e.pair, false, e.kind);
            if ((b = e.pair->b.Get()) && (a = e.pair->a.Get()))
                DeliverCollision(*b, *a, *e.pair, true, e.kind);
        }
    }
    // This step's pairs become the baseline for the next one; the old list is kept for its
    // storage.
    _previous.swap(_current);
    for (Pair& pair : _previous) pair.count = 0;  // their contacts are gone with this step's buffer
}

template <typename F>
void PhysicsWorld::ForEachReceiver(Collider& receiver, F&& call) {
    // The collider's object, and the object of its body when that is another one. Handlers may
    // destroy or deactivate things, so the object is checked again before every call and the
    // component list is read afresh by index.
    GameObject* first = &receiver.gameObject();
    Rigidbody* body = receiver.attachedRigidbody();
    // Left null when the body sits on the collider's own object, so that its components are not
    // called twice.
    GameObject* second = body && &body->gameObject() != first ? &body->gameObject() : nullptr;
    Ref<GameObject> refs[2] = {first, second};
    for (const Ref<GameObject>& ref : refs) {
        GameObject* go = ref.Get();
        for (std::size_t i = 0; go && i < go->components().size(); ++i) {
            Component* component = go->components()[i].get();
            if (component == &go->transform()) continue;
            // A handler may have switched the object off; its remaining components then get no
            // call.
            if (!go->activeInHierarchy()) break;
            call(*component);
            // Gives null if the handler destroyed the object, which ends the loop before its
            // component list is read.
            go = ref.Get();
        }
    }
}

void PhysicsWorld::DeliverTrigger(Collider& receiver, Collider& other, EventKind kind) {
    Ref<Collider> otherRef(&other);
    ForEachReceiver(receiver, [&](Component& component) {
        Collider* o = otherRef.Get();
        // An earlier handler may have destroyed the other collider, and later components must not
        // receive it.
        if (!o) return;
        switch (kind) {
            case EventKind::Enter:
                component.OnTriggerEnter(*o);
                break;
            case EventKind::Stay:
                component.OnTriggerStay(*o);
                break;
            case EventKind::Exit:
                component.OnTriggerExit(*o);
                break;
        }
    });
}

void PhysicsWorld::DeliverCollision(Collider& receiver, Collider& other, const Pair& pair, bool flip,
                                    EventKind kind) {
    Ref<Collider> otherRef(&other);
    Ref<Collider> receiverRef(&receiver);
    auto fill = [&] {
        // One member is reused for each delivery, which saves allocating the contact list but
        // means a handler's data is overwritten by the next delivery.
        Collision& col = _collision;
        col.collider = &other;
        col.gameObject = &other.gameObject();
        col.rigidbody = other.attachedRigidbody();
        col.transform = &other.transform();
        col.contacts.clear();
        // The range indexes _raw of the current step. An exit pair has its count set to 0, so its
        // contact list stays empty.
        for (std::size_t i = pair.first; i < pair.first + pair.count; ++i) {
            const RawContact& r = _raw[i];
            col.contacts.push_back({r.point, flip ? -r.normal : r.normal, r.separation, &receiver, &other});
        }
        Vector3 mine =
            receiver.attachedRigidbody() ? receiver.attachedRigidbody()->_preStepVelocity : Vector3::zero();
        Vector3 theirs =
            other.attachedRigidbody() ? other.attachedRigidbody()->_preStepVelocity : Vector3::zero();
        // A side without a body counts as standing still. A receiver moving at 2 along x and
        // another at -3 give -5.
        col.relativeVelocity = theirs - mine;
    };
    fill();
    ForEachReceiver(receiver, [&](Component& component) {
        // _collision was filled before the loop and holds plain pointers to both sides, so calls
        // stop once either collider is gone.
        if (!otherRef || !receiverRef) return;
        switch (kind) {
            case EventKind::Enter:
                component.OnCollisionEnter(_collision);
                break;
            case EventKind::Stay:
                component.OnCollisionStay(_collision);
                break;
            case EventKind::Exit:
                component.OnCollisionExit(_collision);
                break;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir = direction.normalized();
    // Turns the default infinite distance into a finite one, since the end point of the ray must
    // be computed.
    float length = std::min(maxDistance, kFar);
    // The negated test also rejects a NaN distance. A direction too short to normalise gives no
    // hits.
    if (dir == Vector3::zero() || !(length > 0.0f)) return;
    SyncTransforms();

    struct Callback : btCollisionWorld::RayResultCallback {
        std::uint32_t mask;
        bool triggers;
        Vector3 origin, dir;
        float length;
        std::vector<RaycastHit>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryNeeds(proxy, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound Bullet passes the child's index in the field named for triangles; a
            // plain shape brings no such info.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(r.m_collisionObject, child);
            // The broadphase test let whole bodies through, so the layer and trigger rules are
            // applied here to the single collider.
            if (!c || !Accepts(*c, mask, triggers)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // The fraction is relative to the cut ray length: 0.25 of a 40 unit ray is a distance
            // of 10.
            float distance = r.m_hitFraction * length;
            out->push_back(MakeHit(*c, origin + dir * distance, FromBt(n.normalized()), distance));
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep 1: every hit along the ray is wanted
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.origin = origin;
    cb.dir = dir;
    cb.length = length;
    cb.out = &out;
    _world->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    // Bullet reports hits in the order of its tree, not along the ray.
    SortHits(out);
}

void PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir = direction.normalized();
    float length = std::min(maxDistance, kFar);
    // Unlike a ray, a sweep of length 0 is accepted and reports just the colliders overlapped at
    // the start.
    if (dir == Vector3::zero() || !(length >= 0.0f) || !(radius > 0.0f)) return;
    // A sweep does not see shapes it starts inside: those come from an overlap test and are
    // reported as touching at the start.
    OverlapSphere(origin, radius, layerMask, hitTriggers, _inside);
    for (Collider* c : _inside) out.push_back(MakeHit(*c, Vector3::zero(), -dir, 0.0f));
    if (length <= 0.0f) return;

    struct Callback : btCollisionWorld::ConvexResultCallback {
        std::uint32_t mask;
        bool triggers;
        float length;
        const std::vector<Collider*>* inside;
        std::vector<RaycastHit>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryNeeds(proxy, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(r.m_hitCollisionObject, child);
            if (!c || !Accepts(*c, mask, triggers)) return m_closestHitFraction;
            // Already reported at distance 0 by the overlap test.
            if (std::find(inside->begin(), inside->end(), c) != inside->end()) return m_closestHitFraction;
            for (const RaycastHit& h : *out) {
                if (h.collider == c) return m_closestHitFraction;  // one hit per collider
            }
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Despite its name, Bullet fills m_hitPointLocal with a world position in a sweep, so
            // it is not transformed.
            out->push_back(
                MakeHit(*c, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), r.m_hitFraction * length));
            return m_closestHitFraction;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.length = length;
    cb.inside = &_inside;
    cb.out = &out;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    // No sync is needed before this call, as OverlapSphere has just done one.
    _world->convexSweepTest(&sphere, from, to, cb, 0.0f);
    SortHits(out);
}

void PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;
    SyncTransforms();
    // A radius of 0 is allowed and acts as a point test, using a tiny sphere because the shape
    // needs some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world and carries no tag, so other code does not take it for
    // a collider.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        std::uint32_t mask;
        bool triggers;
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryNeeds(proxy, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet may pass the probe as either side, so the other object and its child index
            // are picked to match.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = ColliderOf(other, probeFirst ? index1 : index0);
            // A positive distance is a gap between the surfaces, so such a point does not count as
            // touching.
            if (cp.getDistance() > 0.0f || !c || !Accepts(*c, mask, triggers)) return 0;
            // A collider can yield several contact points but is listed once.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.probe = &probe;
    cb.out = &out;
    _world->contactTest(&probe, cb);
    // Sorting by serial makes the order independent of Bullet's tree, so equal scenes give equal
    // lists.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->_serial < y->_serial; });
}

}  // namespace engine
