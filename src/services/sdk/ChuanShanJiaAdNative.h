#pragma once
#include <memory>
#include <string>

#include "services/sdk/ChuanShanJiaAdSlot.h"
#include "services/sdk/ChuanShanJiaRewardVideoAd.h"

/// The ChuanShanJia rewarded-video SDK, simulated: an ad-native object loads a rewarded video
/// for an ad slot and reports it loaded, then cached; the loaded ad is shown once and reports
/// show, completion, reward check and close (or a video error) to its interaction listener. All
/// reports are posted to the main thread (the SDK queue) and arrive in a later frame. Listeners
/// are held weakly: one that is gone is not told.
namespace ChuanShanJia {

/// What a load reports.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};

/// The SDK's entry for loads.
class AdNative {
public:
    /// Error code of a load that found no video.
    static constexpr int kNoFill = 20001;

    void LoadRewardVideoAd(const AdSlot& slot, std::weak_ptr<IRewardVideoAdListener> listener);
};

/// Makes the ad-native object.
std::shared_ptr<AdNative> CreateAdNative();
/// The device's unique identifier, the slots' user id.
std::string DeviceUniqueIdentifier();

}  // namespace ChuanShanJia
