#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

/// A 540 × 960 screen with one scaled canvas (1080 × 1920 units, so 2 units per pixel) and an
/// event system.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        GameObject& canvasGo = scene().CreateGameObject("Canvas", std::make_unique<RectTransform>(), nullptr);
        canvas = &canvasGo.AddComponent<Canvas>();
        canvasGo.AddComponent<CanvasScaler>();
        canvasGo.AddComponent<GraphicRaycaster>();
        GameObject& esGo = scene().CreateGameObject("EventSystem");
        events = &esGo.AddComponent<EventSystem>();
    }

    Scene& scene() { return ctx.scene(); }
    UiSystem& ui() { return ctx.Service<UiSystem>(); }
    RectTransform& canvasRect() { return *AsRect(canvas->transform()); }

    /// A rect under `parent` (the canvas by default) anchored at one point.
    RectTransform& Rect(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr,
                        Vector2 anchor = {0.5f, 0.5f}) {
        GameObject& go = scene().CreateGameObject(name, std::make_unique<RectTransform>(),
                                                  parent ? parent : &canvas->transform());
        auto& rt = *AsRect(go.transform());
        rt.SetAnchorMin(anchor);
        rt.SetAnchorMax(anchor);
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return rt;
    }
    /// A rect with an Image (a raycast target).
    Image& Img(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        return Rect(name, pos, size, parent).gameObject().AddComponent<Image>();
    }
    /// Screen position of a canvas-unit point measured from the canvas centre.
    static Vector2 Screen(Vector2 units) { return {270.0f + units.x * 0.5f, 480.0f + units.y * 0.5f}; }

    void Inject(PointerEvent::Action a, Vector2 screen, int id = EventSystem::kMousePointerId) {
        events->InjectPointer({id, a, screen, PointerButton::Left, {}});
    }

    Context ctx;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace uitest
