#pragma once
#include <array>
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SphereCollider;
}
namespace NorkCore {
class SoundHelp;
}

/// The pick-up a dying monster or a broken stone releases: it pops up, bounces to rest, and only
/// then switches its trigger on; the head touching it raises `TakeEffect`. A resting prop nobody
/// takes is gone after `kLifeAtRest` seconds.
class PropItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "PropItem"; }

    /// Readies a fresh pick-up of prop `propID` (finds its trigger and switches it off).
    void Init(int propID);
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    int GetPropID() const { return _propID; }
    bool IsStop() const { return _isStop; }

    /// Raised on pick-up with the prop id.
    engine::Event<int> TakeEffect;
    engine::Ref<engine::SphereCollider> sphereCollider;
    float InitSpeed = 7;
    float Acc = -14;
    float Reduction = 3.6f;
    engine::Ref<NorkCore::SoundHelp> soundHelp;

    /// Seconds a resting pick-up waits for the head.
    static constexpr float kLifeAtRest = 10.0f;

private:
    std::array<engine::RaycastHit, 3> _cacheColliders{};
    float _currentSpeed = 0;
    bool _isStop = false;
    bool _taken = false;
    float _lifeLeft = 0;
    std::int32_t _propID = -1;
};
