/*
 * Forwards static calls to the physics world of the current context. The queries resolve the
 * trigger option to a plain bool, let the world fill a list, and then hand out the first entry,
 * the whole list or as much as fits a caller's span. Calls that return only a part work in scratch
 * lists kept by the world, while those that return a vector fill one of their own.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld& World() {
    // Looked up on each call and not cached, so the result follows a change of the current
    // context.
    return Context::Current().Service<PhysicsWorld>();
}

bool HitTriggers(PhysicsWorld& w, QueryTriggerInteraction q) {
    // Only UseGlobal reads the world's setting; Collide gives true and Ignore gives false whatever
    // that setting is.
    return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers()
                                                   : q == QueryTriggerInteraction::Collide;
}

template <typename T>
int CopyOut(const std::vector<T>& from, std::span<T> to) {
    // Entries that do not fit are dropped from the end. With 5 hits and room for 3 the first three
    // are copied and 3 is returned, which for sorted casts means the nearest three.
    std::size_t n = std::min(from.size(), to.size());
    std::copy_n(from.begin(), n, to.begin());
    return static_cast<int>(n);
}

}  // namespace

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(Vector3 g) {
    World().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    // Reusing the world's list avoids an allocation per ray. Its contents last only until the next
    // query that uses it, so the hit is copied out below.
    auto& hits = w.hitScratch();
    w.RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    // On a miss the caller's hit keeps its old value, so it must be read only after a true result.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Runs the full query and discards the hit, so it costs as much as the form that returns it.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    // A fresh list, since the caller keeps it and a later query must not overwrite it.
    std::vector<RaycastHit> hits;
    w.RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    return hits;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    auto& hits = w.hitScratch();
    w.RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    // The whole ray is still evaluated and sorted first; a small span limits what is copied, not
    // the work done.
    return CopyOut(hits, results);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    auto& hits = w.hitScratch();
    w.SphereCastAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    if (hits.empty()) return false;
    // Colliders that the sphere overlaps at the start have distance 0 and sort first, so such a
    // collider hides one further along the path.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    // Owned by this call, because the result outlives the next query.
    std::vector<RaycastHit> hits;
    w.SphereCastAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    return hits;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    auto& hits = w.hitScratch();
    w.SphereCastAll(origin, radius, direction, maxDistance, layerMask, HitTriggers(w, triggers), hits);
    // Starting overlaps take up places in the span before colliders that are met along the way.
    return CopyOut(hits, results);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    std::vector<Collider*> out;
    w.OverlapSphere(position, radius, layerMask, HitTriggers(w, triggers), out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    auto& found = w.colliderScratch();
    w.OverlapSphere(position, radius, layerMask, HitTriggers(w, triggers), found);
    // The list is ordered by creation and not by distance, so a span that is too small keeps the
    // oldest colliders, not the closest.
    return CopyOut(found, results);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace engine
