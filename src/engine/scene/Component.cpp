#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StructureVersion.h"

namespace engine {

Component::~Component() {
    RoutineScheduler::StopAllOwnedBy(this);
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    StructureVersion::Bump();
    if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) {
        _gameObject->scene().EnableComponent(*this);
    } else if (!enabled && _enabledCalled) {
        _gameObject->scene().DisableComponent(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Deactivation stops an object's routines; one started while the object is inactive would
    // escape that rule and run on regardless, so it is refused.
    if (!_gameObject || !_gameObject->activeInHierarchy()) {
        Log::Error("cannot start a routine on \"{}\": the object is inactive", _gameObject ? name() : "?");
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    RoutineScheduler::Current().Stop(handle);
}

void Component::StopAllCoroutines() {
    RoutineScheduler::StopAllOwnedBy(this);
}

}  // namespace engine
