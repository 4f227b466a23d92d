#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace NorkCore {
class CoreEvent;
}
class SwitchToggle;

/// The settings panel, opened by the start screen's "show_setting_panel": the sound and
/// vibration switches, the colour-blind palette switch, the text size button (100, 125, 150 %)
/// and the language button that opens the selector "Select". The dimmed area around it and its
/// close button both close it.
class SettingPanel : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "SettingPanel"; }
    int GetLayerIndex() const override { return 3; }

    // Designer-set child paths.
    std::string VibrateToggle = "Bg/Vibrate";
    std::string SoundToggle = "Bg/Sound";
    std::string CloseHotArea = "CloseHotArea";
    std::string CloseButton = "Bg/CloseBtn";
    std::string ColorBlindToggle = "Bg/ColorBlind";
    std::string TextScaleButton = "Bg/TextScale";

    void OnShow(NorkCore::CoreEvent& event);
    void Close();
    void OnSoundChange(bool on);
    void OnVibChange(bool on);
    void ClickLanguageBtn();
    void OnColorBlindChange(bool on);
    /// Steps the text size to the next offered scale.
    void ClickTextScale();

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void ShowTextScale();

    engine::Ref<engine::GameObject> _select;
    engine::Ref<engine::ui::Text> _textScaleText;
    engine::Connections _connections;
};
