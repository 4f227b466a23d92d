/*
 * Eases a material colour through a looping list, one fixed step at a time. Awake caches the
 * material and the list length, so ColorList must be filled before it runs. FixedUpdate then
 * blends toward the target and moves the index on.
 */
#include "elements/effects/ColorGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
constexpr float kCloseEnough = 0.1f;
}

void ColorGradient::Awake() {
    if (auto* renderer = GetComponent<engine::RendererComponent>()) _material = &renderer->material();
    _length = static_cast<int>(ColorList.size());
    if (_length == 0) return;
    if (_material) _material->SetColor("_MainColor", ColorList[0]);
    // The modulo keeps a one-colour list at index 0, easing to itself.
    _index = 1 % _length;
    _current = ColorList[0];
    _next = ColorList[static_cast<std::size_t>(_index)];
}

void ColorGradient::FixedUpdate() {
    if (_length == 0) return;
    float t = std::min(1.0f, engine::Time::fixedDeltaTime() * Speed);
    // Each step covers a share of the remaining gap, so progress slows near the target and needs a
    // tolerance to end.
    _current = engine::Color::Lerp(_current, _next, t);
    if (_material) _material->SetColor("_MainColor", _current);
    if (std::fabs(_current.r - _next.r) <= kCloseEnough && std::fabs(_current.g - _next.g) <= kCloseEnough &&
        std::fabs(_current.b - _next.b) <= kCloseEnough) {
        engine::Log::Info("change color to:({:.3f}, {:.3f}, {:.3f}, {:.3f})", _next.r, _next.g, _next.b,
                          _next.a);
        _index = (_index + 1) % _length;
        // Alpha is not compared above; taking the target whole drops whatever gap is left.
        _current = _next;
        _next = ColorList[static_cast<std::size_t>(_index)];
    }
}
