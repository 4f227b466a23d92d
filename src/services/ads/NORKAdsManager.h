#pragma once
#include <functional>
#include <memory>
#include <string>

/// How a shown rewarded video ended.
enum class AdsResult { Complete = 0, Failed = 1 };
/// What an ad is shown for (callers and analytics).
enum class AdsType {
    Revive = 0,
    OnLevelPassThreeReward = 1,
    OnOneDayThreeReward = 2,
    OnSevenDayThreeReward = 3,
    OnSlotReward = 4,
    OnGetDiamond = 5
};
/// The ad network the facade forwards to.
enum class NorkAdsType { AdsVanta = 0, Ads4399 = 1, AdsChuanShanJia = 2 };

/// A panel's callback for one shown ad: called at most once, on the main thread.
using AdBack = std::function<void(AdsResult result, const std::string& msg)>;

/// The one door to rewarded videos: panels ask it whether an ad is ready for their placement and
/// ask it to show one. The ad networks are not linked into this build, so without a provider
/// nothing is ever ready and a show request fails at once; tests install a provider of their own.
class NORKAdsManager {
public:
    /// An ad network seen from the facade.
    class Provider {
    public:
        virtual ~Provider() = default;
        virtual bool IsReady(const std::string& codeId) = 0;
        virtual void Show(AdBack back, const std::string& codeId) = 0;
    };

    static NORKAdsManager& Instance();

    NorkAdsType adsType = NorkAdsType::AdsVanta;

    bool GetAdIsReady(const std::string& codeId) const;
    void ShowAd(AdBack back, const std::string& codeId);
    /// Installs (or, with null, removes) the network the facade forwards to.
    void SetProvider(std::unique_ptr<Provider> provider) { _provider = std::move(provider); }

    /// The placement id of a panel for the chosen network, from its three candidates.
    std::string PlacementId(const char* chuanShanJia, const char* for4399) const;

private:
    std::unique_ptr<Provider> _provider;
};
