/*
 * Plays one clip at a time by writing the local pose of the component's own transform. Begin
 * stores the current pose as the rest pose, Sample rebuilds the transform from that pose and the
 * clip's key on each frame, and Stop writes the rest pose back. Local pose changes made by other
 * code while a clip plays are therefore lost.
 */
#include "engine/render/Animation.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// The list is searched first, then the default clip, then the shared library, so a listed clip
// hides a library clip of the same name.
std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips) {
        if (c && c->name == name) return c;
    }
    if (clip && clip->name == name) return clip;
    return AnimationClip::Find(name);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips) {
        if (existing && existing->name == c->name) {
            existing = std::move(c);
            return;
        }
    }
    clips.push_back(std::move(c));
}

bool Animation::Play() {
    if (!clip) return false;
    Begin(clip);
    return true;
}

bool Animation::Play(std::string_view name) {
    auto c = GetClip(name);
    if (!c) return false;
    Begin(std::move(c));
    return true;
}

void Animation::Begin(std::shared_ptr<const AnimationClip> c) {
    // A clip that replaces a running one starts from the running one's rest pose.
    if (_current) RestorePose();
    const Transform& t = transform();
    _restPosition = t.localPosition();
    _restRotation = t.localRotation();
    _restScale = t.localScale();
    _current = std::move(c);
    _time = 0.0f;
}

void Animation::RestorePose() {
    Transform& t = transform();
    t.SetLocalPosition(_restPosition);
    t.SetLocalRotation(_restRotation);
    t.SetLocalScale(_restScale);
}

void Animation::Stop() {
    if (!_current) return;
    RestorePose();
    _current = nullptr;
}

void Animation::Sample(float dt) {
    if (!_current) return;
    _time += dt;
    // A one-shot clip ends on the rest pose, not on its last key: with length 0.6, the frame that
    // brings _time to 0.6 or more stops it.
    if (_current->wrapMode == WrapMode::Once && _time >= _current->length) {
        Stop();
        return;
    }
    AnimationKey k = _current->Sample(_time);
    Transform& t = transform();
    t.SetLocalPosition(_restPosition + k.offset);
    // Multiplying on the right turns the object about its own rest axes, not its parent's.
    t.SetLocalRotation(_restRotation * Quaternion::Euler(k.euler));
    t.SetLocalScale(Vector3::Scale(_restScale, k.scale));
}

void Animation::Start() {
    // A clip that was started before Start ran keeps playing.
    if (playAutomatically && !_current) Play();
}

void Animation::Update() {
    Sample(Time::deltaTime());
}

void Animation::OnDisable() {
    Stop();
}

}  // namespace engine
