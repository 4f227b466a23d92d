/*
 * Moves a released pick-up by hand, one fixed step at a time, until it rests, then waits for a
 * touch or a timeout. Init must run first, since it resets the speed and flags and keeps the
 * trigger off. FixedUpdate then either falls, bounces or counts down, and OnTriggerEnter ends the
 * prop's life by raising TakeEffect.
 */
#include "elements/props/PropItem.h"

#include <cmath>

#include "elements/movement/GroundProbe.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/audio/SoundHelp.h"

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
    // A hit replaces this step's fall: the prop is placed at rest height above the ground and
    // gravity is skipped.
    if (const engine::RaycastHit* hit = MovementTrack::GroundBelow(p, v, dt, _cacheColliders)) {
        transform().SetPosition({p.x, hit->point.y + MovementTrack::kGroundRestHeight, p.z});
        // With the default Reduction of 3.6, landing at -7 rebounds at 3.4, while landing at -3.4
        // gives -0.2 and the prop rests.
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
    _currentSpeed += Acc * dt;
    transform().SetPosition({p.x, p.y + v * dt, p.z});
}

void PropItem::OnTriggerEnter(engine::Collider& other) {
    // The trigger is off while the prop bounces; a contact still queued from the step that
    // enabled it, or a second head contact, must not count twice.
    if (!_isStop || _taken || !other.CompareTag("Head")) return;
    // Set before the handlers run, so a contact raised during them is already refused.
    _taken = true;
    TakeEffect.Invoke(_propID);
    if (NorkCore::SoundHelp* sound = soundHelp.Get()) sound->PlaySoundPoint(0);
    gameObject().scene().Destroy(&gameObject());
}
