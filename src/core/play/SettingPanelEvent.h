#pragma once
#include "framework/events/CoreEvent.h"

/// Opens the settings panel (dispatched by the start screen).
class SettingPanelEvent : public NorkCore::CommonEvent {
public:
    static constexpr const char* ShowSettingPanel = "show_setting_panel";
    SettingPanelEvent() : CommonEvent(ShowSettingPanel) {}
};
