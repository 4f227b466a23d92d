/*
 * Connects three buttons to their actions and passes a chosen language on to both the running
 * localization and the profile. Each choice ends in Hide, which deactivates the whole object, so
 * something outside has to activate it again.
 */
#include "screens/settings/SelectLanguage.h"

#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "profile/PlayerManager.h"

void SelectLanguage::Awake() {
    auto wire = [this](engine::ui::Button* button, void (SelectLanguage::*click)()) {
        if (button) _connections += button->onClick.Connect({this, click});
    };
    auto child = [this](const char* path) -> engine::ui::Button* {
        engine::Transform* t = transform().Find(path);
        auto* b = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        // A missing button is logged and returned as null, which wire skips, so the other buttons
        // still work.
        if (!b) engine::Log::Warning("SelectLanguage: no button \"{}\"", path);
        return b;
    };
    wire(child("Button"), &SelectLanguage::ClickC);
    wire(child("Button (1)"), &SelectLanguage::ClickE);
    wire(gameObject().GetComponent<engine::ui::Button>(), &SelectLanguage::Hide);
    // Hiding comes last, once the clicks are connected.
    Hide();
}

void SelectLanguage::Choose(const char* language) {
    engine::Localization::Instance().SetCurrentLanguage(language);
    // The same string goes to both places, so the profile holds the name the localization was
    // given.
    PlayerManager::GetInstance().SetLanguage(language);
    Hide();
}

void SelectLanguage::ClickC() {
    Choose("Chinese");
}

void SelectLanguage::ClickE() {
    Choose("English");
}

void SelectLanguage::Hide() {
    gameObject().SetActive(false);
}
