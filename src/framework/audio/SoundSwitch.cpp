/*
 * Looks the switch up in the current context on every call, caching nothing.
 */
#include "framework/audio/SoundSwitch.h"

#include "engine/core/Context.h"

namespace NorkCore {

SoundSwitch& SoundSwitch::Get() {
    return engine::Context::Current().Service<SoundSwitch>();
}

}  // namespace NorkCore
