/*
 * Turns the stored percentage into a factor, 125 becoming 1.25, once immediately and again on each
 * ChangedEvent; a second call would subscribe twice.
 */
#include "screens/settings/DisplaySettings.h"

#include "engine/ui/UiSystem.h"
#include "profile/GameSettings.h"

void InstallDisplaySettings() {
    GameSettings& settings = GameSettings::GetInstance();
    auto apply = [] {
        engine::ui::UiSystem::Get().SetTextScale(static_cast<float>(GameSettings::GetInstance().TextScale()) /
                                                 100.0f);
    };
    settings.ChangedEvent += apply;
    apply();
}
