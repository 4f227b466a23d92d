/*
 * Polls the wheel axis on each update and raises the event for a non-zero movement in either
 * direction.
 */
#include "framework/input/WheelScrollRecognizer.h"

#include <cmath>

#include "engine/input/GestureRecognizers.h"
#include "engine/input/Input.h"

namespace NorkCore {

void WheelScrollRecognizer::Update() {
    if (!engine::GestureRecognizers::GlobalFilterAccepts(3, engine::Vector2::zero())) return;
    const float delta = engine::Input::Instance().GetAxis("Mouse ScrollWheel");
    if (std::fabs(delta) > 0.0f) WheelScrollEvent.Invoke(delta);
}

}  // namespace NorkCore
