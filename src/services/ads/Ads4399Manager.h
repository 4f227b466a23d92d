#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/SceneMessage.h"

class BridgeClass;
class BridgeObject;

/// The wrapper of the 4399 ad SDK, reached through the maker's Android bridge: it starts the SDK,
/// keeps a ready flag per configured placement from the bridge's reports, and hands a video's
/// end to the panel that showed it. The bridge reports by name to this component's scene object.
/// The first callback stored for a placement stays: it also receives the results of later
/// shows of that placement, whoever asked for them.
class Ads4399Manager : public engine::Component, public IMessageReceiver {
public:
    std::string_view TypeName() const override { return "Ads4399Manager"; }

    static constexpr const char* kTemplatePath = "SDK/Ads4399Manager";
    static constexpr const char* kBridgeClass = "com.tessary.snakesdk.SdkMain";
    static Ads4399Manager& Instance();

    Ads4399Manager();
    ~Ads4399Manager() override;

    std::string appids;
    std::vector<std::string> videoAdsPosIDs;
    /// The placement ids joined with ",".
    std::string videoAdsPosIDsText;
    std::map<std::string, bool> videoIsReadyDic;
    std::map<std::string, AdBack> VideoEventDic;

    void Initi(const std::string& ids, const std::vector<std::string>& posIds);
    void InitiVideoAds();
    /// The placement's ready flag; a placement that was not configured is an error (logged), false.
    bool VideoAdIsReady(const std::string& posID) const;
    void ShowVideoAd(const std::string& posID, AdBack callback);
    /// Sends the vibration to the bridge; before the bridge exists the desktop vibrates directly.
    void StartVibrator(const std::string& time, const std::string& vigor);
    /// The bridge object exists (after `Initi`).
    bool HasBridge() const { return static_cast<bool>(_bridge); }

    // The bridge's reports.
    void AsdSDKInitiResult(const std::string& result);
    void VideoAdLoaded(const std::string& posID);
    void VideoAdShow(const std::string& posID);
    void VideoAdFailed(const std::string& posIDAndMessage);
    void VideoAdClicked(const std::string& posID);
    void VideoAdClosed(const std::string& posID);
    void VideoAdComplete(const std::string& posID);

    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    std::unique_ptr<BridgeClass> _bridgeClass;
    std::shared_ptr<BridgeObject> _bridge;
};
