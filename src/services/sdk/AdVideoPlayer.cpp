/*
 * Plays one ad video at a time by adding up real time in a frame hook. `Planned` settles in
 * advance whether the video will fail or be skipped, `Play` stores the request and brings up the
 * overlay, and `Tick` or the close button leads to `End`, which removes the overlay and reports
 * the result to the request's callback.
 */
#include "services/sdk/AdVideoPlayer.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/sdk/AdSdkSettings.h"

namespace {
/// Before the SDK queue, so what a video's end posts is delivered no earlier than the next frame.
constexpr int kHookOrder = 40;
}  // namespace

AdVideoPlayer::AdVideoPlayer() {
    engine::Context& context = engine::Context::Current();
    // The hook looks the player up each frame and does not capture `this`, so it does nothing when
    // the context has no player. Unscaled time keeps the video running while game time is slowed
    // or stopped.
    context.AddFrameHook(engine::FramePhase::Update, kHookOrder, [&context] {
        if (auto* self = context.FindService<AdVideoPlayer>()) self->Tick(context.time().unscaledDeltaTime);
    });
}

AdVideoPlayer& AdVideoPlayer::Instance() {
    return engine::Context::Current().Service<AdVideoPlayer>();
}

// The skip is rolled only when the failure was not: rates of 0.2 and 0.5 give 20% failed, 0.8 ×
// 0.5 = 40% skipped and 40% completed. A 5 s video fails at 2 s or is skipped at 3 s.
AdVideoPlayer::Request AdVideoPlayer::Planned(std::string network, std::string placement) {
    const AdSdkSettings& settings = AdSdkSettings::Current();
    Request r;
    r.network = std::move(network);
    r.placement = std::move(placement);
    r.length = static_cast<float>(settings.videoLength);
    // A failing video breaks off before the middle, a skipping viewer closes it past the middle:
    // both well before the end, whatever the length.
    if (AdSdkSettings::Roll(settings.failureRate)) {
        r.failAt = r.length * 0.4f;
    } else if (AdSdkSettings::Roll(settings.skipRate)) {
        r.skipAt = r.length * 0.6f;
    }
    return r;
}

bool AdVideoPlayer::Play(Request request) {
    if (_playing) return false;
    // The request and the play state are set before the overlay is made, as the overlay reads the
    // network name and the countdown when it wakes.
    _request = std::move(request);
    _playing = true;
    _elapsed = 0.0f;
    ++_started;
    engine::Log::Info("video: {} \"{}\" starts, {:.1f} s", _request.network, _request.placement,
                      _request.length);
    if (engine::GameObject* overlay = engine::Instantiate(engine::Resources::Load(kOverlayPath))) {
        _overlay = overlay;
    } else {
        engine::Log::Warning("video: the overlay \"{}\" could not be made; the video plays unseen",
                             kOverlayPath);
    }
    return true;
}

void AdVideoPlayer::Close() {
    if (!_playing) return;
    End(_elapsed >= _request.length ? AdVideoEnd::Completed : AdVideoEnd::Skipped);
}

void AdVideoPlayer::Click() {
    if (_playing && _request.onClick) _request.onClick();
}

int AdVideoPlayer::SecondsLeft() const {
    if (!_playing) return 0;
    // Rounded up, so 4.2 s left shows 5 and 0 appears only once the time is used up.
    return static_cast<int>(std::ceil(std::max(0.0f, _request.length - _elapsed)));
}

void AdVideoPlayer::Tick(float dt) {
    if (!_playing) return;
    _elapsed += dt;
    // A negative mark means the event was not planned. The order decides when one long frame
    // passes several marks: with a skip at 3 s in a 5 s video, a jump from 2.9 to 5.1 s still ends
    // as skipped.
    if (_request.failAt >= 0 && _elapsed >= _request.failAt) {
        End(AdVideoEnd::Failed);
    } else if (_request.skipAt >= 0 && _elapsed >= _request.skipAt) {
        End(AdVideoEnd::Skipped);
    } else if (_elapsed >= _request.length) {
        End(AdVideoEnd::Completed);
    }
}

void AdVideoPlayer::End(AdVideoEnd end) {
    // Indexed by the enum's value, so the words must stay in the order of `AdVideoEnd`.
    static constexpr const char* kWords[] = {"completed", "skipped", "failed"};
    engine::Log::Info("video: {} \"{}\" {} after {:.1f} s", _request.network, _request.placement,
                      kWords[static_cast<int>(end)], _elapsed);
    _playing = false;
    if (engine::GameObject* overlay = _overlay.Get()) {
        overlay->SetActive(false);
        engine::Context::Current().scene().Destroy(overlay);
    }
    _overlay = nullptr;
    // The callback is moved out and `_playing` is already false before it is called. It may
    // therefore start the next video with `Play`, whose new request is not overwritten by the
    // clean-up here.
    auto onEnd = std::move(_request.onEnd);
    _request.onEnd = nullptr;
    _request.onClick = nullptr;
    if (onEnd) onEnd(end);
}
