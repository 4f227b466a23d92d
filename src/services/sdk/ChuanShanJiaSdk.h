#pragma once
#include <memory>
#include <string>

/// The ChuanShanJia rewarded-video SDK, simulated: an ad-native object loads a rewarded video
/// for an ad slot and reports it loaded, then cached; the loaded ad is shown once and reports
/// show, completion, reward check and close (or a video error) to its interaction listener. All
/// reports are posted to the main thread (the SDK queue) and arrive in a later frame. Listeners
/// are held weakly: one that is gone is not told.
namespace ChuanShanJia {

/// Orientation of the video.
enum class Orientation { VERTICAL = 1, HORIZONTAL = 2 };

/// What a load asks for.
struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    int imageAcceptedWidth = 0;
    int imageAcceptedHeight = 0;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userID;
    std::string mediaExtra;
    Orientation orientation = Orientation::VERTICAL;

    /// Builds a slot a setting at a time, as the SDK's builder does.
    class Builder;
};

class AdSlot::Builder {
public:
    Builder& SetCodeId(std::string id) {
        _slot.codeId = std::move(id);
        return *this;
    }
    Builder& SetSupportDeepLink(bool on) {
        _slot.supportDeepLink = on;
        return *this;
    }
    Builder& SetImageAcceptedSize(int width, int height) {
        _slot.imageAcceptedWidth = width;
        _slot.imageAcceptedHeight = height;
        return *this;
    }
    Builder& SetRewardName(std::string name) {
        _slot.rewardName = std::move(name);
        return *this;
    }
    Builder& SetRewardAmount(int amount) {
        _slot.rewardAmount = amount;
        return *this;
    }
    Builder& SetUserID(std::string id) {
        _slot.userID = std::move(id);
        return *this;
    }
    Builder& SetMediaExtra(std::string extra) {
        _slot.mediaExtra = std::move(extra);
        return *this;
    }
    Builder& SetOrientation(Orientation o) {
        _slot.orientation = o;
        return *this;
    }
    AdSlot Build() const { return _slot; }

private:
    AdSlot _slot;
};

/// What a shown ad reports.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

/// A loaded rewarded video; shown at most once.
class RewardVideoAd {
public:
    explicit RewardVideoAd(AdSlot slot) : _slot(std::move(slot)) {}
    void SetRewardAdInteractionListener(std::weak_ptr<IRewardAdInteractionListener> listener) {
        _listener = std::move(listener);
    }
    void ShowRewardVideoAd();
    const AdSlot& slot() const { return _slot; }

private:
    void Tell(void (IRewardAdInteractionListener::*report)());

    AdSlot _slot;
    std::weak_ptr<IRewardAdInteractionListener> _listener;
    bool _shown = false;
};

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
