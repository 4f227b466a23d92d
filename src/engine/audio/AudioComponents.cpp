#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register<AudioSource>("AudioSource", [](AudioSource& s, const FieldReader& f) {
        if (f.Has("clip")) s.clip = AudioClip::Load(f.String("clip"));
        s.playOnAwake = f.Bool("playOnAwake", s.playOnAwake);
        s.loop = f.Bool("loop", s.loop);
        s.mute = f.Bool("mute", s.mute);
        s.spatialBlend = f.Float("spatialBlend", s.spatialBlend);
        s.SetVolume(f.Float("volume", s.volume()));
        s.SetPitch(f.Float("pitch", s.pitch()));
    });
    reg.Register<AudioListener>("AudioListener");
    // A source makes its device handle when it first plays, so a copy of an unwoken one is exact.
    reg.AllowCopy<AudioSource>("AudioSource");
}

}  // namespace engine
