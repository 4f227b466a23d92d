#include "engine/input/JoystickView.h"

#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void JoystickView::Start() {
    _stick = GetComponent<Joystick>();
    if (Transform* t = transform().Find(basePath)) _base = &t->gameObject();
    if (Transform* t = transform().Find(thumbPath)) _thumb = &t->gameObject();
}

void JoystickView::LateUpdate() {
    Joystick* stick = _stick.Get();
    if (!stick) return;
    const bool shown = stick->isHeld() || !stick->dynamic;
    const float screenHeight = ui::UiSystem::Get().screenSize().y;
    auto place = [&](GameObject* go, Vector2 windowPixels) {
        if (!go) return;
        if (go->activeSelf() != shown) go->SetActive(shown);
        // UI objects' positions read in screen pixels, origin bottom-left.
        Vector2 p = ui::EventSystem::FromWindowPixels(windowPixels.x, windowPixels.y, screenHeight);
        go->transform().SetPosition({p.x, p.y, 0});
    };
    place(_base.Get(), stick->baseCenter());
    place(_thumb.Get(), stick->thumbPosition());
}

}  // namespace engine
