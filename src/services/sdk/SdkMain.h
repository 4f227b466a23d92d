#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "services/sdk/BridgeClass.h"

/// The maker's Android bridge, simulated: it runs the 4399 ad SDK (initialisation, one video per
/// placement id, loaded again after every show) and the device vibration, and reports back by
/// name to the scene object given to "Instance" ("AsdSDKInitiResult", "VideoAdLoaded",
/// "VideoAdShow", "VideoAdFailed", "VideoAdClicked", "VideoAdClosed", "VideoAdComplete"), through
/// the SDK queue, so every report arrives on the main thread in a later frame.
class SdkMain : public BridgeObject, public std::enable_shared_from_this<SdkMain> {
public:
    static constexpr const char* kClassName = "com.tessary.snakesdk.SdkMain";

    /// The bridge object reporting to `receiver`, one per receiver name and context.
    static std::shared_ptr<SdkMain> Instance(const std::string& receiver);

    explicit SdkMain(std::string receiver) : _receiver(std::move(receiver)) {}

    void Call(std::string_view method, const std::vector<std::string>& args) override;

    const std::string& receiver() const { return _receiver; }
    /// Placement ids with a video waiting to be shown.
    bool IsLoaded(const std::string& posId) const { return _loaded.contains(posId); }

private:
    void AdsIniti(const std::string& appId);
    void VideoAdsIniti(const std::string& joinedIds);
    void ShowVideoAd(const std::string& posId);
    void Load(const std::string& posId);
    /// Reports `method(arg)` to the receiver after `delay` seconds.
    void Report(double delay, std::string method, std::string arg);

    std::string _receiver;
    bool _inited = false;
    std::set<std::string> _loaded;
    std::set<std::string> _loading;
};
