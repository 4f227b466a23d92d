/*
 * Switches a hint group on and off. Awake finds it, hides it and connects its button to Hide,
 * which clears the player's flag before both objects go inactive. Without the group, Show still
 * activates the object but Shown stays false.
 */
#include "screens/tutorial/NewAttack.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "profile/PlayerManager.h"

void NewAttack::Awake() {
    engine::Transform* hint = transform().Find("Hint");
    if (!hint) {
        engine::Log::Warning("NewAttack: no hint group \"Hint\"");
        return;
    }
    _hint = &hint->gameObject();
    if (engine::Transform* b = hint->Find("Button")) {
        if (auto* button = b->gameObject().GetComponent<engine::ui::Button>())
            _connections += button->onClick.Connect({this, &NewAttack::Hide});
    }
    _hint.Get()->SetActive(false);
}

void NewAttack::Show() {
    gameObject().SetActive(true);
    if (auto* h = _hint.Get()) h->SetActive(true);
}

void NewAttack::Hide() {
    PlayerManager::GetInstance().SetIsNewAttakt(false);
    if (auto* h = _hint.Get()) h->SetActive(false);
    gameObject().SetActive(false);
}

bool NewAttack::Shown() const {
    // A hint that is itself active under an inactive parent does not count as shown.
    const auto* h = _hint.Get();
    return h && h->activeInHierarchy();
}
