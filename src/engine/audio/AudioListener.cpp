/*
 * Decides how loud the OpenAL listener is and keeps it at the component's position and facing. The
 * master volume sits in a per-context service, and the gain sent to the device is that volume, or
 * 0 when no listener is enabled. Enabling, disabling and SetVolume push the gain; LateUpdate
 * pushes the pose.
 */
#include "engine/audio/AudioListener.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Context.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
struct ListenerState {
    float volume = 1.0f;
};

void ApplyGain() {
    if (AudioDevice* d = AudioDevice::Get())
        d->SetListenerGain(AudioListener::AnyEnabled() ? AudioListener::volume() : 0.0f);
}
}  // namespace

float AudioListener::volume() {
    return Context::Current().Service<ListenerState>().volume;
}

void AudioListener::SetVolume(float v) {
    // The volume is stored before the device is consulted, so it holds in silent runs too; 1.5 is
    // kept as 1.
    Context::Current().Service<ListenerState>().volume = std::clamp(v, 0.0f, 1.0f);
    ApplyGain();
}

bool AudioListener::AnyEnabled() {
    for (AudioListener* l : Context::Current().scene().FindObjectsOfType<AudioListener>()) {
        if (l->enabled()) return true;
    }
    return false;
}

void AudioListener::OnEnable() {
    ApplyGain();
}

void AudioListener::OnDisable() {
    // This listener still counts as enabled while its OnDisable runs for an object being
    // deactivated, so decide from the others.
    bool other = false;
    for (AudioListener* l : Context::Current().scene().FindObjectsOfType<AudioListener>()) {
        if (l != this && l->enabled()) other = true;
    }
    if (AudioDevice* d = AudioDevice::Get()) d->SetListenerGain(other ? volume() : 0.0f);
}

void AudioListener::LateUpdate() {
    if (!AudioDevice::Get()) return;
    Vector3 p = transform().position(), f = transform().forward(), u = transform().up();
    // OpenAL is right-handed: mirror z.
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    // OpenAL takes forward then up in one array; a forward of (0, 0, 1) is sent as (0, 0, -1).
    float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
