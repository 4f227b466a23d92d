/*
 * Hands the unscaled clock to a component's recognisers each Update, making them on the current
 * run's input if needed.
 */
#include "engine/input/GestureDriver.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

GestureRecognizers& GestureDriver::recognizers() {
    if (!_recognizers) _recognizers = std::make_unique<GestureRecognizers>(Input::Instance());
    return *_recognizers;
}

void GestureDriver::Update() {
    recognizers().Update(Time::unscaledTime());
}

}  // namespace engine
