#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "framework/camera/IMove.h"

namespace NorkCore {

class GameCamera;

/// Base of the components that steer the game camera; lives on the camera's object.
class CameraControllerBase : public engine::Component {
public:
    /// Stores the module and the camera's transform, then runs `OnInited`.
    void Init(GameCamera* gameCamera);

    virtual void OnInited() {}
    virtual void OnMove() {}
    virtual bool IsCameraMoving() = 0;
    virtual void RefLineVisible() {}
    virtual engine::Vector3 GetSpeed() { return engine::Vector3::zero(); }
    virtual float GetLeftViewLine() { return 0.0f; }
    virtual void StartFollow(IMove* coreObject);
    virtual void StopFollow();
    virtual void Pause() { _isPause = true; }
    virtual void Resume() { _isPause = false; }

    /// The followed object, or null (also once a followed component is gone).
    IMove* followObject() const;
    bool isPause() const { return _isPause; }

protected:
    GameCamera* _gameCamera = nullptr;
    engine::Ref<engine::Transform> _camera;
    bool _isPause = false;

private:
    IMove* _followObject = nullptr;
    // When the target is a scene object, this handle tells whether it still exists.
    engine::Ref<engine::Object> _followHandle;
    bool _followIsObject = false;
};

}  // namespace NorkCore
