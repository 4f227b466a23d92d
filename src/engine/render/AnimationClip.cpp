/*
 * Samples keyed motions and keeps a process-wide library of clips by name. AnimationClip::Sample
 * maps the time into the clip by its wrap mode, finds the two keys around it and lets Blend mix
 * them. The library is built with its four clips on first use; Find and AnimationClip::Register
 * then reach it under its mutex.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

std::shared_ptr<AnimationClip> Make(std::string name, float length, WrapMode wrap,
                                    std::vector<AnimationKey> keys) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->wrapMode = wrap;
    c->keys = std::move(keys);
    return c;
}

struct Library {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    Library() {
        // The bite shake: a squash and stretch with a sideways wobble, back to rest at the end.
        Register(Make("xijun_zhendong", 0.6f, WrapMode::Once,
                      {{0.0f, {}, {}, {1, 1, 1}},
                       {0.1f, {0.05f, 0, 0}, {0, 0, 8}, {1.15f, 0.8f, 1.15f}},
                       {0.2f, {-0.05f, 0, 0}, {0, 0, -8}, {0.9f, 1.2f, 0.9f}},
                       {0.3f, {0.04f, 0, 0}, {0, 0, 6}, {1.1f, 0.85f, 1.1f}},
                       {0.4f, {-0.03f, 0, 0}, {0, 0, -4}, {0.95f, 1.1f, 0.95f}},
                       {0.6f, {}, {}, {1, 1, 1}}}));
        // The last key repeats the first, so the loop wraps without a jump.
        Register(Make("xijun_idle", 1.6f, WrapMode::Loop,
                      {{0.0f, {}, {}, {1, 1, 1}},
                       {0.8f, {0, 0.03f, 0}, {}, {1.04f, 0.96f, 1.04f}},
                       {1.6f, {}, {}, {1, 1, 1}}}));
        Register(Make(
            "pulse", 0.3f, WrapMode::Once,
            {{0.0f, {}, {}, {1, 1, 1}}, {0.15f, {}, {}, {1.3f, 1.3f, 1.3f}}, {0.3f, {}, {}, {1, 1, 1}}}));
        // The angles are mixed as plain numbers, so 0 to 360 makes a full turn, and 360 wraps to 0
        // unseen.
        Register(Make("spin", 1.0f, WrapMode::Loop,
                      {{0.0f, {}, {0, 0, 0}, {1, 1, 1}},
                       {0.5f, {}, {0, 180, 0}, {1, 1, 1}},
                       {1.0f, {}, {0, 360, 0}, {1, 1, 1}}}));
    }
    // Takes no lock, so callers outside the constructor must hold the mutex, and c must not be
    // null. std::move is only a cast here; c is emptied by the assignment, after its name has been
    // read. A clip of the same name is replaced, while holders of the old one keep it alive.
    void Register(std::shared_ptr<const AnimationClip> c) { clips[c->name] = std::move(c); }
};

Library& Lib() {
    static Library lib;
    return lib;
}

AnimationKey Blend(const AnimationKey& a, const AnimationKey& b, float t) {
    AnimationKey k;
    k.time = a.time + (b.time - a.time) * t;
    k.offset = Vector3::LerpUnclamped(a.offset, b.offset, t);
    k.euler = Vector3::LerpUnclamped(a.euler, b.euler, t);
    k.scale = Vector3::LerpUnclamped(a.scale, b.scale, t);
    return k;
}

}  // namespace

AnimationKey AnimationClip::Sample(float t) const {
    if (keys.empty()) return {};
    // A length of zero skips the wrapping, since fmod by zero would give NaN.
    if (length > 0.0f) {
        switch (wrapMode) {
            case WrapMode::Once:
                t = std::clamp(t, 0.0f, length);
                break;
            case WrapMode::Loop:
                // With length 1.6, time 2.0 becomes 0.4.
                t = std::fmod(std::max(t, 0.0f), length);
                break;
            case WrapMode::PingPong: {
                // The time runs forward over one length and back over the next: with length 1,
                // time 1.25 becomes 0.75.
                float m = std::fmod(std::max(t, 0.0f), 2 * length);
                t = m > length ? 2 * length - m : m;
                break;
            }
        }
    }
    // The search needs keys in ascending time. Times before the first key or after the last hold
    // that key's pose.
    if (t <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // For "xijun_zhendong" at 0.15, the keys at 0.1 and 0.2 mix half and half: the offset
            // and turn cancel to 0 and the scale is (1.025, 1, 1.025).
            float span = keys[i].time - keys[i - 1].time;
            return Blend(keys[i - 1], keys[i], span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back();
}

std::shared_ptr<const AnimationClip> AnimationClip::Find(std::string_view name) {
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    auto it = lib.clips.find(name);
    return it == lib.clips.end() ? nullptr : it->second;
}

void AnimationClip::Register(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    auto& lib = Lib();
    std::lock_guard lock(lib.mutex);
    lib.Register(std::move(clip));
}

}  // namespace engine
