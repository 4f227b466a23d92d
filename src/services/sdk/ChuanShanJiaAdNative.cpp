/*
 * Answers a load through the SDK queue in two steps: after the load latency a roll against the
 * fill rate gives an error or an ad, and a loaded ad is followed by a second, nested post for the
 * cached report.
 */
#include "services/sdk/ChuanShanJiaAdNative.h"

#include <unistd.h>

#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/SdkDispatcher.h"

namespace ChuanShanJia {

namespace {
/// After "loaded", the video file takes this long to be cached.
constexpr double kCacheSeconds = 0.2;
}  // namespace

std::shared_ptr<AdNative> CreateAdNative() {
    return std::make_shared<AdNative>();
}

std::string DeviceUniqueIdentifier() {
    char host[256] = {};
    // The zeroed buffer is filled to one byte short, so a cut-off host name still ends in a null.
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "desktop";
    return std::string("desktop-") + host;
}

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::weak_ptr<IRewardVideoAdListener> listener) {
    const AdSdkSettings& settings = AdSdkSettings::Current();
    SdkDispatcher::Instance().Post(settings.loadLatency, [slot, listener] {
        auto l = listener.lock();
        if (!l) return;
        if (!AdSdkSettings::Roll(AdSdkSettings::Current().fillRate)) {
            l->OnError(kNoFill, "no ad to show for code id " + slot.codeId);
            return;
        }
        l->OnRewardVideoAdLoad(std::make_shared<RewardVideoAd>(slot));
        // Posting this from inside the first report keeps "cached" behind "loaded".
        SdkDispatcher::Instance().Post(kCacheSeconds, [listener] {
            if (auto again = listener.lock()) again->OnRewardVideoCached();
        });
    });
}

}  // namespace ChuanShanJia
