#pragma once

namespace NorkCore {

/// Registers "AudioManager" and "SoundHelp" (with its "audioClips" list of clip resource paths).
void RegisterFrameworkAudioComponents();

}  // namespace NorkCore
