#include "services/sdk/ChuanShanJiaRewardVideoAd.h"

#include "engine/log/Log.h"
#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/AdVideoPlayer.h"
#include "services/sdk/SdkDispatcher.h"

namespace ChuanShanJia {

// The lambda copies the weak pointer and the member pointer, not `this`, so the report doesn't
// need the ad to be alive.
void RewardVideoAd::Tell(void (IRewardAdInteractionListener::*report)()) {
    SdkDispatcher::Instance().Post(AdSdkSettings::Current().callbackDelay, [l = _listener, report] {
        if (auto listener = l.lock()) (listener.get()->*report)();
    });
}

void RewardVideoAd::ShowRewardVideoAd() {
    if (_shown) {
        engine::Log::Error("ChuanShanJia: the ad of code id {} was shown already", _slot.codeId);
        return;
    }
    AdVideoPlayer::Request video = AdVideoPlayer::Planned("ChuanShanJia", _slot.codeId);
    std::weak_ptr<IRewardAdInteractionListener> weak = _listener;
    video.onClick = [weak] {
        SdkDispatcher::Instance().Post(AdSdkSettings::Current().callbackDelay, [weak] {
            if (auto l = weak.lock()) l->OnAdVideoBarClick();
        });
    };
    video.onEnd = [weak, amount = _slot.rewardAmount, name = _slot.rewardName](AdVideoEnd end) {
        const AdSdkSettings& settings = AdSdkSettings::Current();
        if (settings.neverCallBack) return;
        SdkDispatcher::Instance().Post(settings.callbackDelay, [weak, end, amount, name] {
            auto l = weak.lock();
            if (!l) return;
            if (end == AdVideoEnd::Failed) {
                l->OnVideoError();
                return;
            }
            if (end == AdVideoEnd::Completed) {
                l->OnVideoComplete();
                l->OnRewardVerify(true, amount, name);
            }
            l->OnAdClose();
        });
        if (end == AdVideoEnd::Completed && settings.repeatCallBack) {
            SdkDispatcher::Instance().Post(2 * settings.callbackDelay, [weak] {
                if (auto l = weak.lock()) l->OnVideoComplete();
            });
        }
    };
    if (!AdVideoPlayer::Instance().Play(std::move(video))) {
        Tell(&IRewardAdInteractionListener::OnVideoError);
        return;
    }
    _shown = true;
    Tell(&IRewardAdInteractionListener::OnAdShow);
}

}  // namespace ChuanShanJia
