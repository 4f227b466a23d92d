#include "services/sdk/SdkMain.h"

#include <fmt/format.h>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/AdVideoPlayer.h"
#include "services/sdk/DeviceVibrator.h"
#include "services/sdk/SceneMessage.h"
#include "services/sdk/SdkDispatcher.h"

namespace {

/// The bridge objects of one context, by receiver.
struct SdkMainObjects {
    std::map<std::string, std::shared_ptr<SdkMain>, std::less<>> byReceiver;
};

struct Method {
    const char* name;
    std::size_t arguments;
};
// Call checks name and argument count here before it indexes the arguments. A new method needs a
// row here and a branch there, since the last branch takes whatever is left.
constexpr Method kMethods[] = {
    {"AdsIniti", 1}, {"VideoAdsIniti", 1}, {"ShowVideoAd", 1}, {"StartVibrator", 2}};

}  // namespace

std::shared_ptr<SdkMain> SdkMain::Instance(const std::string& receiver) {
    auto& objects = engine::Context::Current().Service<SdkMainObjects>().byReceiver;
    auto& slot = objects[receiver];
    // Shared ownership is required: loading and showing use weak_from_this, which would be empty
    // otherwise.
    if (!slot) slot = std::make_shared<SdkMain>(receiver);
    return slot;
}

void SdkMain::Call(std::string_view method, const std::vector<std::string>& args) {
    const Method* known = nullptr;
    for (const Method& m : kMethods) {
        if (method == m.name) known = &m;
    }
    if (!known || known->arguments != args.size()) {
        engine::Log::Error("bridge: {} has no method {} taking {} argument(s)", kClassName, method,
                           args.size());
        return;
    }
    if (method == "AdsIniti") {
        AdsIniti(args[0]);
    } else if (method == "VideoAdsIniti") {
        VideoAdsIniti(args[0]);
    } else if (method == "ShowVideoAd") {
        ShowVideoAd(args[0]);
    } else {
        DeviceVibrator::Instance().Vibrate(args[0], args[1]);
    }
}

void SdkMain::AdsIniti(const std::string& appId) {
    engine::Log::Info("bridge: 4399 ads start for application {}", appId);
    const AdSdkSettings& settings = AdSdkSettings::Current();
    // Takes effect at once, while the report waits for the load latency, so placement ids are
    // accepted before the receiver hears the result. Any text but "true" leaves the ads unstarted.
    _inited = settings.init4399Result == "true";
    Report(settings.loadLatency, "AsdSDKInitiResult", settings.init4399Result);
}

void SdkMain::VideoAdsIniti(const std::string& joinedIds) {
    if (!_inited) {
        engine::Log::Error("bridge: VideoAdsIniti before the 4399 ads started");
        return;
    }
    std::size_t start = 0;
    // Empty pieces are skipped: "a,,b" loads "a", passes the gap at index 2, then loads "b" and
    // stops with start at 5, past the size of 4.
    while (start <= joinedIds.size()) {
        const std::size_t comma = std::min(joinedIds.find(',', start), joinedIds.size());
        if (comma > start) Load(joinedIds.substr(start, comma - start));
        start = comma + 1;
    }
}

void SdkMain::Load(const std::string& posId) {
    // An id already loaded or being loaded is left alone, so repeated requests don't start a
    // second load.
    if (_loaded.contains(posId) || !_loading.insert(posId).second) return;
    std::weak_ptr<SdkMain> weak = weak_from_this();
    SdkDispatcher::Instance().Post(AdSdkSettings::Current().loadLatency, [weak, posId] {
        auto self = weak.lock();
        if (!self) return;
        // Must come before the retry below, which would otherwise find the id still loading and
        // return at once.
        self->_loading.erase(posId);
        if (!AdSdkSettings::Roll(AdSdkSettings::Current().fillRate)) {
            // No video this time; the SDK keeps asking.
            self->Load(posId);
            return;
        }
        self->_loaded.insert(posId);
        SendSceneMessage(self->_receiver, "VideoAdLoaded", posId);
    });
}

void SdkMain::ShowVideoAd(const std::string& posId) {
    const AdSdkSettings& settings = AdSdkSettings::Current();
    if (!_loaded.contains(posId)) {
        Report(settings.callbackDelay, "VideoAdFailed", posId + "/no video loaded");
        return;
    }
    AdVideoPlayer::Request video = AdVideoPlayer::Planned("4399", posId);
    std::weak_ptr<SdkMain> weak = weak_from_this();
    video.onClick = [weak, posId] {
        if (auto self = weak.lock())
            self->Report(AdSdkSettings::Current().callbackDelay, "VideoAdClicked", posId);
    };
    video.onEnd = [weak, posId](AdVideoEnd end) {
        auto self = weak.lock();
        if (!self) return;
        const AdSdkSettings& now = AdSdkSettings::Current();
        if (!now.neverCallBack) {
            if (end == AdVideoEnd::Failed) {
                self->Report(now.callbackDelay, "VideoAdFailed", posId + "/video playback error");
            } else {
                if (end == AdVideoEnd::Completed) self->Report(now.callbackDelay, "VideoAdComplete", posId);
                self->Report(now.callbackDelay, "VideoAdClosed", posId);
                if (end == AdVideoEnd::Completed && now.repeatCallBack)
                    self->Report(2 * now.callbackDelay, "VideoAdComplete", posId);
            }
        }
        self->Load(posId);
    };
    if (!AdVideoPlayer::Instance().Play(std::move(video))) {
        Report(settings.callbackDelay, "VideoAdFailed", posId + "/another video is playing");
        return;
    }
    _loaded.erase(posId);
    Report(settings.callbackDelay, "VideoAdShow", posId);
}

void SdkMain::Report(double delay, std::string method, std::string arg) {
    // Copies the receiver's name, so a posted report doesn't depend on this object staying alive.
    SdkDispatcher::Instance().Post(delay,
                                   [receiver = _receiver, method = std::move(method), arg = std::move(arg)] {
                                       SendSceneMessage(receiver, method, arg);
                                   });
}
