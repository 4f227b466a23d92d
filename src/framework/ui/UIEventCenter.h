#pragma once
#include "framework/events/EventDispatcher.h"

namespace NorkCore {

/// The UI's event hub, shared by every panel ("ui_added", "level_complete", ...).
class UIEventCenter : public EventDispatcher {};

}  // namespace NorkCore
