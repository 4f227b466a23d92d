#include "elements/props/PropItem.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/audio/SoundHelp.h"

namespace {
constexpr float kGroundProbeExtra = 0.85f;
constexpr float kRestHeight = 0.86f;
}  // namespace

void PropItem::Init(int propID) {
    _propID = propID;
    _currentSpeed = InitSpeed;
    _isStop = false;
    _taken = false;
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(false);
    if (!soundHelp) soundHelp = GetComponent<NorkCore::SoundHelp>();
}

void PropItem::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (_isStop) {
        if ((_lifeLeft -= dt) <= 0) gameObject().scene().Destroy(&gameObject());
        return;
    }
    const float v = _currentSpeed;
    engine::Vector3 p = transform().position();
    if (v < 0) {
        int n = engine::Physics::RaycastNonAlloc(p, engine::Vector3::down(), _cacheColliders,
                                                 std::fabs(v * dt) + kGroundProbeExtra,
                                                 1u << engine::LayerMask::GroundElement);
        for (int i = 0; i < n; ++i) {
            const engine::RaycastHit& hit = _cacheColliders[static_cast<std::size_t>(i)];
            if (!hit.collider || !hit.collider->CompareTag("Ground")) continue;
            transform().SetPosition({p.x, hit.point.y + kRestHeight, p.z});
            float rebound = std::fabs(v) - Reduction;
            if (rebound <= 0) {
                _isStop = true;
                _lifeLeft = kLifeAtRest;
                if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(true);
            } else {
                _currentSpeed = rebound;
            }
            return;
        }
    }
    _currentSpeed += Acc * dt;
    transform().SetPosition({p.x, p.y + v * dt, p.z});
}

void PropItem::OnTriggerEnter(engine::Collider& other) {
    // The trigger is off while the prop bounces; a contact still queued from the step that
    // enabled it, or a second head contact, must not count twice.
    if (!_isStop || _taken || !other.CompareTag("Head")) return;
    _taken = true;
    TakeEffect.Invoke(_propID);
    if (NorkCore::SoundHelp* sound = soundHelp.Get()) sound->PlaySoundPoint(0);
    gameObject().scene().Destroy(&gameObject());
}
