#pragma once
#include "framework/events/CoreEvent.h"

/// Asks the settings panel to open (dispatched on the UI event center by the start screen).
class SettingPanelEvent : public NorkCore::CommonEvent {
public:
    static constexpr const char* ShowSettingPanel = "show_setting_panel";
    SettingPanelEvent() : CommonEvent(ShowSettingPanel) {}
};

/// The death form of the level end: the run is over and its partial reward is being paid.
class LevelCompleteEvent : public NorkCore::CommonEvent {
public:
    static constexpr const char* LevelComplete = "level_complete";
    LevelCompleteEvent() : CommonEvent(LevelComplete) {}
};
