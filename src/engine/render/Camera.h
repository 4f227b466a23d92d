#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

/// A normalised viewport rectangle (0..1 of the screen), origin bottom left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

/// A view of the scene: perspective or orthographic, looking along its transform's forward.
/// Screen points are in pixels from the bottom-left corner of the screen (or of the target
/// texture); their z is the distance in front of the camera along its forward.
class Camera : public Component {
public:
    std::string_view TypeName() const override { return "Camera"; }

    bool orthographic = false;
    /// Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw in ascending depth.
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Whether the camera clears to `backgroundColor` (else only depth).
    bool clearColor = true;
    ViewportRect rect;
    /// Layers drawn (bit per layer); all by default.
    int cullingMask = -1;
    /// Renders here instead of the screen while set.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera on an active object, in ascending depth.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to camera space (camera looks down -z, as GL expects).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    /// Renders this camera once now (into `targetTexture` when set); no effect without a window.
    void Render();

protected:
    void OnActiveAndEnabledChanged(bool now) final;
};

}  // namespace engine
