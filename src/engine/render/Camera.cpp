/*
 * Finds the cameras to draw and converts points between world, viewport and screen space. Enabled
 * cameras enter a shared list through OnActiveAndEnabledChanged, and main and allCameras read that
 * list. World-to-screen goes through the matrices, while the way back is computed directly from
 * the same view size, so a change to the projection must be made in both.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/render/GlmConvert.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// A camera can be queued for destruction while it is still listed, so lookups filter with this.
bool Leaving(const Component& c) {
    return c.IsDestroyQueued() || c.gameObject().IsDestroyQueued();
}
}  // namespace

Camera* Camera::main() {
    if (!Context::HasCurrent()) return nullptr;
    Camera* found = nullptr;
    RenderLists::Current().cameras.ForEach<Camera>([&](Camera& c) {
        // The walk does not stop at a match; testing found keeps the first one instead of the
        // last.
        if (!found && !Leaving(c) && c.CompareTag("MainCamera")) found = &c;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Context::HasCurrent()) return out;
    RenderLists::Current().cameras.ForEach<Camera>([&](Camera& c) {
        if (!Leaving(c)) out.push_back(&c);
    });
    // The stable sort keeps list order among cameras of equal depth.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnActiveAndEnabledChanged(bool now) {
    auto& list = RenderLists::Current().cameras;
    if (now) {
        list.Add(*this);
    } else {
        list.Remove(*this);
    }
}

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    // At least one pixel, so aspect() does not divide by zero when the view is empty.
    return std::max(1, static_cast<int>(std::lround(w * rect.width)));
}

int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(std::lround(h * rect.height)));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from rotation and position alone, so a scaled camera object does not distort the view.
    glm::mat4 m = glm::mat4_cast(ToGlm(t.rotation()));
    m[3] = glm::vec4(ToGlm(t.position()), 1.0f);
    // The world is left-handed (z forward); GL's eye space looks down -z, so flip z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        // With size 5 and aspect 1.6 the view spans -8..8 across and -5..5 up.
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(ToGlm(world), 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    int sw = targetTexture ? targetTexture->width() : Screen::width();
    int sh = targetTexture ? targetTexture->height() : Screen::height();
    // On an 800-pixel-wide target with rect.x and rect.width 0.5, viewport x 0.25 gives 0.25 * 400
    // + 400 = 500.
    return {v.x * pixelWidth() + rect.x * sw, v.y * pixelHeight() + rect.y * sh, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, d = viewport.z;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, d};
    } else {
        // Half the view height at distance d: 60 degrees at distance 10 gives about 5.77. At
        // distance 0 any x and y give the camera's position.
        float halfH = std::tan(glm::radians(fieldOfView) * 0.5f) * d;
        local = {nx * halfH * aspect(), ny * halfH, d};
    }
    const Transform& t = transform();
    // No z flip is needed here, because local is in the camera's own space, where forward is +z.
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    int sw = targetTexture ? targetTexture->width() : Screen::width();
    int sh = targetTexture ? targetTexture->height() : Screen::height();
    return ViewportToWorldPoint(
        {(screen.x - rect.x * sw) / pixelWidth(), (screen.y - rect.y * sh) / pixelHeight(), screen.z});
}

void Camera::Render() {
    if (Renderer* r = Renderer::Get()) r->RenderCamera(*this);
}

}  // namespace engine
