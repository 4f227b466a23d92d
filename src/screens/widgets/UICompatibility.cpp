#include "screens/widgets/UICompatibility.h"

#include "engine/core/Context.h"
#include "engine/input/GestureRecognizers.h"
#include "engine/input/Input.h"
#include "screens/widgets/WidgetInstances.h"

void UICompatibility::SetCompatibility(bool on) {
    engine::Context::Current().Service<WidgetInstances>().uiCompatibility = on;
    if (on) {
        engine::GestureRecognizers::SetGlobalTouchFilter(nullptr);
    } else {
        engine::GestureRecognizers::SetGlobalTouchFilter(
            [](int, engine::Vector2 position) { return !engine::Input::Instance().IsOverUi(position); });
    }
}

bool UICompatibility::IsCompatibility() {
    if (!engine::Context::HasCurrent()) return true;
    auto* w = engine::Context::Current().FindService<WidgetInstances>();
    return !w || w->uiCompatibility;
}
