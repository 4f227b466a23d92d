#pragma once

namespace engine {

/// Registers "AudioSource" and "AudioListener" with the template registry.
void RegisterAudioComponents();

}  // namespace engine
