/*
 * Counts frames and real time in Update and, once updateInterval has passed, turns them into a
 * reading and starts a new window. The label is made on demand from the same place, so the
 * component can exist before the UI does.
 */
#include "core/startup/HUDFPS.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"

void HUDFPS::MakeLabel() {
    auto* app = NorkCore::GameApplication::CurrentApplication();
    NorkCore::UILayer* top = app && app->AppUiCanvas ? app->AppUiCanvas->GetLayer(4) : nullptr;
    // Without a canvas or its layer nothing is made, and the next reading tries again.
    if (!top || !top->container()) return;
    auto rect = std::make_unique<engine::ui::RectTransform>();
    engine::ui::RectTransform* r = rect.get();
    auto& go = gameObject().scene().CreateGameObject("FPS", std::move(rect), top->container());
    // Top-left corner, out of the way of the panels.
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
    r->SetAnchoredPosition({16, -16});
    r->SetSizeDelta({240, 48});
    auto& text = go.AddComponent<engine::ui::Text>();
    text.SetFontSize(32);
    text.SetColor({1, 1, 1, 0.8f});
    text.SetAlignment(engine::ui::TextAnchor::UpperLeft);
    // The label lies over the panels, so it must not catch their touches.
    text.SetRaycastTarget(false);
    _label = &text;
}

void HUDFPS::Update() {
    // Unscaled time keeps the reading right while the game is paused or slowed.
    _accumulated += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_accumulated >= updateInterval) {
        // Divides by the time really elapsed, not by the interval: 31 frames in 0.51 s read as 61.
        _fps = static_cast<float>(_frames) / _accumulated;
        _accumulated = 0;
        _frames = 0;
        if (!_label) MakeLabel();
        if (auto* label = _label.Get()) label->SetText(fmt::format("FPS {:.0f}", _fps));
    }
}
