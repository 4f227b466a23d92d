#include "screens/settings/SettingPanel.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIEventCenter.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/GameSettings.h"
#include "profile/PlayerManager.h"
#include "screens/start/ScreenEvents.h"
#include "screens/widgets/SwitchToggle.h"

using NorkCore::AppExtMethod;

void SettingPanel::OnInited() {
    UIPanelBase::OnInited();
    PlayerManager& player = PlayerManager::GetInstance();
    if (auto* vib = AppExtMethod::GetChildOrWarn<SwitchToggle>(&transform(), VibrateToggle, "SettingPanel")) {
        vib->SetIsOn(player.GetIsVib());
        _connections += vib->ValueChangedEvent.Connect({this, &SettingPanel::OnVibChange});
    }
    if (auto* sound = AppExtMethod::GetChildOrWarn<SwitchToggle>(&transform(), SoundToggle, "SettingPanel")) {
        sound->SetIsOn(player.GetIsSound());
        _connections += sound->ValueChangedEvent.Connect({this, &SettingPanel::OnSoundChange});
    }
    for (const std::string* path : {&CloseHotArea, &CloseButton}) {
        if (auto* close =
                AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), *path, "SettingPanel"))
            _connections += close->onClick.Connect({this, &SettingPanel::Close});
    }
    if (_uiEventCenter)
        _uiEventCenter->AddEventListener(SettingPanelEvent::ShowSettingPanel, {this, &SettingPanel::OnShow});
    if (auto* language =
            AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "Bg/Button", "SettingPanel"))
        _connections += language->onClick.Connect({this, &SettingPanel::ClickLanguageBtn});
    if (engine::Transform* t = transform().Find("Select")) _select = &t->gameObject();
    GameSettings& settings = GameSettings::GetInstance();
    if (auto* colorBlind =
            AppExtMethod::GetChildOrWarn<SwitchToggle>(&transform(), ColorBlindToggle, "SettingPanel")) {
        colorBlind->SetIsOn(settings.ColorBlindPalette());
        _connections += colorBlind->ValueChangedEvent.Connect({this, &SettingPanel::OnColorBlindChange});
    }
    if (auto* textScale =
            AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), TextScaleButton, "SettingPanel")) {
        _connections += textScale->onClick.Connect({this, &SettingPanel::ClickTextScale});
        _textScaleText = textScale->gameObject().GetComponentInChildren<engine::ui::Text>();
    }
    ShowTextScale();
    SetVisibleFlag(false);
}

void SettingPanel::OnDestroy() {
    if (_uiEventCenter)
        _uiEventCenter->RemoveListener(SettingPanelEvent::ShowSettingPanel, {this, &SettingPanel::OnShow});
}

void SettingPanel::OnShow(NorkCore::CoreEvent&) {
    SetVisibleFlag(true);
}

void SettingPanel::Close() {
    SetVisibleFlag(false);
}

void SettingPanel::OnSoundChange(bool on) {
    PlayerManager::GetInstance().SetIsSound(on);
}

void SettingPanel::OnVibChange(bool on) {
    PlayerManager::GetInstance().SetIsVib(on);
}

void SettingPanel::OnColorBlindChange(bool on) {
    GameSettings::GetInstance().SetColorBlindPalette(on);
}

void SettingPanel::ClickTextScale() {
    GameSettings& settings = GameSettings::GetInstance();
    // The next scale is derived from the stored one, and the label is then read back from the
    // settings, so it shows what was really stored, for example "125%".
    settings.SetTextScale(settings.NextTextScale());
    ShowTextScale();
}

void SettingPanel::ShowTextScale() {
    if (engine::ui::Text* text = _textScaleText.Get())
        text->SetText(std::to_string(GameSettings::GetInstance().TextScale()) + "%");
}

void SettingPanel::ClickLanguageBtn() {
    if (auto* select = _select.Get()) select->SetActive(true);
}
