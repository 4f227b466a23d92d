#pragma once
#include "framework/events/CoreEvent.h"

/// Opens the level-complete panel (dispatched on the UI event center).
class LevelCompleteEvent : public NorkCore::CommonEvent {
public:
    static constexpr const char* LevelComplete = "level_complete";
    LevelCompleteEvent() : CommonEvent(LevelComplete) {}
};
