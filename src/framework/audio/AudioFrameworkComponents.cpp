#include "framework/audio/AudioFrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundHelp.h"

namespace NorkCore {

void RegisterFrameworkAudioComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<AudioManager>("AudioManager", [](AudioManager& m, const engine::FieldReader& f) {
        m.starInterval = f.Int("starInterval", m.starInterval);
    });
    reg.Register<SoundHelp>("SoundHelp", [](SoundHelp& s, const engine::FieldReader& f) {
        for (const std::string& path : f.Strings("audioClips")) {
            // A missing clip keeps its slot, so the designer's indices stay right.
            s.audioClips.push_back(engine::AudioClip::Load(path));
        }
    });
    reg.AllowCopyOfRead<SoundHelp>("SoundHelp",
                                   [](SoundHelp& s, const SoundHelp& o) { s.audioClips = o.audioClips; });
}

}  // namespace NorkCore
