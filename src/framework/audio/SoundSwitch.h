#pragma once
#include "engine/events/Event.h"

namespace NorkCore {

/// The run's sound switch as the sound components see it (a context service). The player
/// profile owns the setting; the game forwards its sound-changed event here with `Set`.
class SoundSwitch {
public:
    /// The current context's switch.
    static SoundSwitch& Get();

    bool GetIsSound() const { return _on; }
    /// Stores the switch and raises `SoundChangedEvent` (also when unchanged, as the profile does).
    void Set(bool on) {
        _on = on;
        SoundChangedEvent.Invoke(on);
    }

    engine::Event<bool> SoundChangedEvent;

private:
    bool _on = true;
};

}  // namespace NorkCore
