#pragma once
#include <string>

#include "engine/math/Vector3.h"

/// What a taker asks of a pooled object: where it appears and, for the kinds that use them, a
/// size (a burst's scale, a blast's radius) and a second point (where a flight ends).
struct PoolRequest {
    PoolRequest(engine::Vector3 at = {}, float scale = 1, engine::Vector3 to = {})
        : position(at), size(scale), target(to) {}

    engine::Vector3 position;
    float size;
    engine::Vector3 target;
};

/// The part of a pooled object the pool talks to. A component of the object's root that
/// implements it is started each time the pool hands the object out, and ended through its own
/// finishing operation when the pool stocks up. The effects and the level-pass gate implement it;
/// the pool knows nothing else of them.
class PooledEffect {
public:
    virtual ~PooledEffect() = default;

    /// The object was just handed out, active and placed; start at what `request` asks.
    virtual void OnTakenFromPool(const PoolRequest& request) = 0;
    /// Ends now the way play ends it, which hands the object back to the pool (nothing for an
    /// object that is not given back, such as the gate).
    virtual void EndEffect() {}

    /// The template this object was copied from, set by the pool when it made the object; the
    /// generic return (`ObjectPool::Return`) finds the object's queue by it.
    const std::string& poolTemplate() const { return _poolTemplate; }

private:
    friend class ObjectPool;
    std::string _poolTemplate;
};
