/*
 * Blends the screen's width and height ratios into one canvas scale, and marks the UI dirty when a
 * setting or the enabled state changes.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Context.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vector2 v) {
    _referenceResolution = v;
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    _match = m < 0 ? 0 : (m > 1 ? 1 : m);
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

void CanvasScaler::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

void CanvasScaler::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->MarkDirty();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1.0f;
    // With a 1080 x 1920 reference and match 0.5, a 1080 x 960 screen gives 0.5 + 0.25 = 0.75.
    return screen.x / _referenceResolution.x * (1 - _match) + screen.y / _referenceResolution.y * _match;
}

}  // namespace engine::ui
