/*
 * Forwards both calls to the gesture recognisers, which hold the mode; nothing is stored here.
 */
#include "screens/widgets/UICompatibility.h"

#include "engine/input/GestureRecognizers.h"

void UICompatibility::SetCompatibility(bool on) {
    engine::GestureRecognizers::SetUiCompatibility(on);
}

bool UICompatibility::IsCompatibility() {
    return engine::GestureRecognizers::UiCompatibility();
}
