#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/VantaAdsSdk.h"

/// The wrapper of the engine vendor's ad SDK: one ready flag for the whole game, set when the SDK
/// reports its placement ready and cleared by each show. The SDK's finish report is handed to the
/// panel from the next frame's update: finished completes, failed fails, skipped says nothing.
class VantaAdsManager : public engine::Component, public VantaAdsSdk::Listener {
public:
    std::string_view TypeName() const override { return "VantaAdsManager"; }

    static constexpr const char* kTemplatePath = "SDK/VantaAdsManager";
    static VantaAdsManager& Instance();

    /// A finish report is waiting for the next update.
    bool IsBack = false;
    std::string myPlacementId = VantaAdsSdk::kPlacementId;
    VantaAdsSdk::ShowResult showResult = VantaAdsSdk::ShowResult::Failed;
    /// Designer-set: the SDK runs in test mode.
    bool testMode = true;
    bool adsIsReady = false;
    std::string gameId;

    void Initi(const std::string& id);
    bool RewardeAdsIsReady() const { return adsIsReady; }
    /// Shows the placement's video, ready or not (a show of a video that is not ready fails).
    void ShowRewardeAd(AdBack callback);

    void Update() override;
    void OnDestroy() override;

    void OnVantaAdsReady(const std::string& placementId) override;
    void OnVantaAdsDidError(const std::string&) override {}
    void OnVantaAdsDidStart(const std::string&) override {}
    void OnVantaAdsDidFinish(const std::string& placementId, VantaAdsSdk::ShowResult result) override;

private:
    AdBack _adBack;
};
