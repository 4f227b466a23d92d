#include "engine/scene/Component.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() { RoutineScheduler::StopAllOwnedBy(this); }

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
        if (!_started) _gameObject->scene().QueueStart(*this);
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { RoutineScheduler::Current().Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOwnedBy(this); }

}  // namespace engine
