#include "services/sdk/VantaAdsSdk.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/AdVideoPlayer.h"
#include "services/sdk/SdkDispatcher.h"

VantaAdsSdk& VantaAdsSdk::Instance() {
    return engine::Context::Current().Service<VantaAdsSdk>();
}

// A listener added twice is kept once, so a report does not reach it twice.
void VantaAdsSdk::AddListener(Listener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void VantaAdsSdk::RemoveListener(Listener* listener) {
    std::erase(_listeners, listener);
}

// The first call alone counts: a later one changes neither the test mode nor the load in progress.
void VantaAdsSdk::Initialize(const std::string& gameId, bool testMode) {
    if (_initialized) return;
    _initialized = true;
    _testMode = testMode;
    engine::Log::Info("vanta ads: game {} starts{}", gameId, testMode ? " in test mode" : "");
    Load();
}

bool VantaAdsSdk::IsReady(const std::string& placementId) const {
    return _ready && placementId == kPlacementId;
}

// The guard keeps a second task from being queued while one is pending or a video is ready.
void VantaAdsSdk::Load() {
    if (_ready || _loading) return;
    _loading = true;
    SdkDispatcher::Instance().Post(AdSdkSettings::Current().loadLatency, [] {
        VantaAdsSdk& sdk = VantaAdsSdk::Instance();
        // Cleared before the roll, because the retry below passes the same guard and would return
        // at once with the flag still set.
        sdk._loading = false;
        if (!AdSdkSettings::Roll(AdSdkSettings::Current().fillRate)) {
            sdk.Load();  // no video this time; the SDK keeps asking
            return;
        }
        sdk._ready = true;
        // A snapshot: a listener may register or leave while it is told.
        for (Listener* l : std::vector<Listener*>(sdk._listeners)) l->OnVantaAdsReady(kPlacementId);
    });
}

void VantaAdsSdk::Show(const std::string& placementId) {
    const AdSdkSettings& settings = AdSdkSettings::Current();
    if (!_initialized || !IsReady(placementId)) {
        Error("placement " + placementId + " is not ready");
        Finish(placementId, ShowResult::Failed);
        return;
    }
    AdVideoPlayer::Request video = AdVideoPlayer::Planned("Vanta", placementId);
    video.onEnd = [placementId](AdVideoEnd end) {
        VantaAdsSdk& sdk = VantaAdsSdk::Instance();
        const AdSdkSettings& now = AdSdkSettings::Current();
        if (!now.neverCallBack) {
            sdk.Finish(placementId, end == AdVideoEnd::Completed ? ShowResult::Finished
                                    : end == AdVideoEnd::Skipped ? ShowResult::Skipped
                                                                 : ShowResult::Failed);
            if (end == AdVideoEnd::Completed && now.repeatCallBack)
                sdk.Finish(placementId, ShowResult::Finished, 2 * now.callbackDelay);
        }
        sdk.Load();
    };
    if (!AdVideoPlayer::Instance().Play(std::move(video))) {
        Error("another video is playing");
        Finish(placementId, ShowResult::Failed);
        return;
    }
    _ready = false;
    SdkDispatcher::Instance().Post(settings.callbackDelay, [placementId] {
        for (Listener* l : std::vector<Listener*>(VantaAdsSdk::Instance()._listeners))
            l->OnVantaAdsDidStart(placementId);
    });
}

void VantaAdsSdk::Error(const std::string& message) {
    SdkDispatcher::Instance().Post(AdSdkSettings::Current().callbackDelay, [message] {
        for (Listener* l : std::vector<Listener*>(VantaAdsSdk::Instance()._listeners))
            l->OnVantaAdsDidError(message);
    });
}

void VantaAdsSdk::Finish(const std::string& placementId, ShowResult result) {
    Finish(placementId, result, AdSdkSettings::Current().callbackDelay);
}

void VantaAdsSdk::Finish(const std::string& placementId, ShowResult result, double delay) {
    SdkDispatcher::Instance().Post(delay, [placementId, result] {
        for (Listener* l : std::vector<Listener*>(VantaAdsSdk::Instance()._listeners))
            l->OnVantaAdsDidFinish(placementId, result);
    });
}
