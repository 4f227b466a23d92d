/*
 * Shows the stick by moving, sizing and fading two child objects. Start finds them once and keeps
 * each image's own opacity; LateUpdate then reads the stick's layout and passes each part to
 * Place, which takes its fade from FadeAt. A part that was not found stays empty and is skipped.
 */
#include "engine/input/JoystickView.h"

#include <algorithm>

#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void JoystickView::Start() {
    _stick = GetComponent<Joystick>();
    auto find = [&](const std::string& path, Part& part) {
        Transform* t = transform().Find(path);
        if (!t) return;
        part.object = &t->gameObject();
        if (auto* g = t->gameObject().GetComponent<ui::Graphic>()) {
            part.graphic = g;
            // Captured once because Place overwrites the graphic's alpha; multiplying the live
            // value would compound the fade every frame.
            part.alpha = g->alpha();
        }
    };
    find(basePath, _base);
    find(thumbPath, _thumb);
}

float JoystickView::FadeAt(Vector2 centre, float radius, Vector2 screen) const {
    const Vector2 spot{keepClear.x * screen.x, keepClear.y * screen.y};
    const float d = (centre - spot).magnitude();
    const float near = radius * 0.5f;
    const float far = radius + keepClearRadius * screen.x;
    // When far does not exceed near, as with both radii zero, the division is skipped and the
    // image stays fully shown.
    const float t = far > near ? std::clamp((d - near) / (far - near), 0.0f, 1.0f) : 1.0f;
    const float smooth = t * t * (3.0f - 2.0f * t);
    const float floor = std::clamp(clearAlpha, 0.0f, 1.0f);
    return floor + (1.0f - floor) * smooth;
}

void JoystickView::Place(Part& part, Vector2 windowPixels, float radius, bool shown, Vector2 screen) {
    GameObject* go = part.object.Get();
    if (!go) return;
    if (go->activeSelf() != shown) go->SetActive(shown);
    // UI objects' positions read in screen pixels, origin bottom-left.
    Vector2 p = ui::EventSystem::FromWindowPixels(windowPixels.x, windowPixels.y, screen.y);
    go->transform().SetPosition({p.x, p.y, 0});
    if (ui::Graphic* g = part.graphic.Get()) g->SetAlpha(part.alpha * FadeAt(windowPixels, radius, screen));
}

void JoystickView::LateUpdate() {
    Joystick* stick = _stick.Get();
    if (!stick) return;
    const bool shown = stick->isHeld() || !stick->dynamic;
    const Vector2 screen = ui::UiSystem::Get().screenSize();
    // The ring spans the stick's full deflection, so the knob's centre never leaves it.
    GameObject* baseObject = _base.object.Get();
    if (ui::RectTransform* rect = baseObject ? ui::AsRect(baseObject->transform()) : nullptr) {
        // Converts window pixels to the rect's units: at scale 2, radius 100 needs a size of 100
        // units. A scale near zero falls back to 1 to avoid the division.
        const float unitsPerPixel = rect->lossyScale().x > 1e-6f ? 1.0f / rect->lossyScale().x : 1.0f;
        const float size = 2.0f * stick->radius * unitsPerPixel;
        if (!(rect->sizeDelta() == Vector2{size, size})) rect->SetSizeDelta({size, size});
    }
    Place(_base, stick->baseCenter(), stick->radius, shown, screen);
    // The 0.45 only sets the radius used for fading; the thumb image's size is not changed here.
    Place(_thumb, stick->thumbPosition(), stick->radius * 0.45f, shown, screen);
}

}  // namespace engine
