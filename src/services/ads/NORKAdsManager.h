#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/config/AppPlatFrom.h"
#include "engine/scene/Component.h"
#include "services/analytics/AdsType.h"

/// How a shown rewarded video ended.
enum class AdsResult { Complete = 0, Failed = 1 };
/// The ad network the facade forwards to.
enum class NorkAdsType { AdsVanta = 0, Ads4399 = 1, AdsChuanShanJia = 2 };

/// A panel's callback for one shown ad: called at most once, on the main thread.
using AdBack = std::function<void(AdsResult result, const std::string& msg)>;

/// The one door to rewarded videos: panels ask it whether an ad is ready for their placement and
/// ask it to show one. It forwards to the one network chosen at startup from the distribution
/// channel, and carries the device vibration to the 4399 wrapper's bridge. It counts, per
/// placement, the videos shown and how they ended (the state dump's `ads`).
class NORKAdsManager : public engine::Component {
public:
    std::string_view TypeName() const override { return "NORKAdsManager"; }

    /// A stand-in network seen from the facade: while one is installed (`SetProvider`) it answers
    /// instead of the chosen network (tests drive panels with it).
    class Provider {
    public:
        virtual ~Provider() = default;
        virtual bool IsReady(const std::string& codeId) = 0;
        virtual void Show(AdBack back, const std::string& codeId) = 0;
    };

    static constexpr const char* kTemplatePath = "SDK/NORKAdsManager";
    static NORKAdsManager& Instance();

    NORKAdsManager();
    ~NORKAdsManager() override;

    NorkAdsType adsType = NorkAdsType::AdsVanta;
    // Designer-set network settings.
    std::string VantaAndroidGameId = "3293704";
    std::string VantaIosGameId = "3293705";
    std::string appidsFor4399 = "1833";
    std::vector<std::string> AdsPosIDsFor4399;
    std::vector<std::string> CSJAndroidCodeIDs;
    std::vector<std::string> CSJIosCodeIDs;

    /// Picks the network from the channel (a value outside the three keeps the current one) and
    /// starts only that network.
    void Initi(AppPlatFrom appPlatFrom);
    bool GetAdIsReady(const std::string& codeId) const;
    void ShowAd(AdBack back, const std::string& codeId);
    /// The device vibration request; always goes to the 4399 wrapper, whatever the network.
    void StartVibrator(const std::string& time, const std::string& vigor);
    /// A network's video is on the screen (never with a stand-in network).
    bool IsShowingAd() const;
    /// Installs (or, with null, removes) a stand-in network.
    void SetProvider(std::unique_ptr<Provider> provider) { _provider = std::move(provider); }

    /// The placement id of a panel for the chosen network, from its candidates (the engine
    /// vendor's is empty: one readiness for every panel).
    std::string PlacementId(const char* chuanShanJia, const char* for4399) const;

    /// What a placement saw in this run.
    struct PlacementCounts {
        int shown = 0;
        int completed = 0;
        int failed = 0;
    };
    const std::map<std::string, PlacementCounts>& counts() const { return _counts; }
    /// The network, and per placement its readiness and counts, and the video now playing.
    nlohmann::json DumpJson() const;

private:
    std::unique_ptr<Provider> _provider;
    std::map<std::string, PlacementCounts> _counts;
};
