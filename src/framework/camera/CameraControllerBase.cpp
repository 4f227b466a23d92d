/*
 * Tracks what the camera follows. StartFollow keeps the raw pointer and, when the target is also
 * an engine object, a handle to it; followObject tests that handle before giving the pointer out.
 */
#include "framework/camera/CameraControllerBase.h"

#include "engine/scene/Transform.h"

namespace NorkCore {

void CameraControllerBase::Init(GameCamera* gameCamera) {
    _gameCamera = gameCamera;
    _camera = &transform();
    OnInited();
}

void CameraControllerBase::StartFollow(IMove* coreObject) {
    _followObject = coreObject;
    // Targets that are not engine objects get no lifetime check, so they must outlive the
    // following or be released with StopFollow.
    auto* asObject = dynamic_cast<engine::Object*>(coreObject);
    _followIsObject = asObject != nullptr;
    _followHandle = asObject;
}

void CameraControllerBase::StopFollow() {
    _followObject = nullptr;
    _followHandle.Reset();
    _followIsObject = false;
}

IMove* CameraControllerBase::followObject() const {
    if (_followIsObject && !_followHandle) return nullptr;
    return _followObject;
}

}  // namespace NorkCore
