/*
 * Routes readiness questions and shows to one of three ad networks, or to an installed provider,
 * and counts the outcomes. `Initi` sets `adsType` and starts that network; the later calls branch
 * on the same field, so before `Initi` they act for its default, AdsVanta. `ShowAd` wraps the
 * caller's callback so that a result is counted on its way back, and `DumpJson` sets those counts
 * beside readiness and the state of the video player and the vibrator.
 */
#include "services/ads/NORKAdsManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "services/ads/Ads4399Manager.h"
#include "services/ads/AdsManagerInstance.h"
#include "services/ads/ChuanShanJiaAdsManager.h"
#include "services/ads/VantaAdsManager.h"
#include "services/sdk/AdVideoPlayer.h"
#include "services/sdk/DeviceVibrator.h"

NORKAdsManager::NORKAdsManager() = default;
NORKAdsManager::~NORKAdsManager() = default;

NORKAdsManager& NORKAdsManager::Instance() {
    return AdsManagerInstance<NORKAdsManager>(kTemplatePath, "NORKAdsManager");
}

void NORKAdsManager::Initi(AppPlatFrom appPlatFrom) {
    switch (appPlatFrom) {
        case AppPlatFrom::m4399:
            adsType = NorkAdsType::Ads4399;
            break;
        case AppPlatFrom::taptap:
            adsType = NorkAdsType::AdsChuanShanJia;
            break;
        case AppPlatFrom::google:
            adsType = NorkAdsType::AdsVanta;
            break;
    }
    // Starting goes by `adsType`, not by the channel. A channel value of 7, say, matches no case
    // above, so a fresh manager keeps AdsVanta and starts it here.
    switch (adsType) {
        case NorkAdsType::AdsVanta:
            VantaAdsManager::Instance().Initi(VantaAndroidGameId);
            break;
        case NorkAdsType::Ads4399:
            Ads4399Manager::Instance().Initi(appidsFor4399, AdsPosIDsFor4399);
            break;
        case NorkAdsType::AdsChuanShanJia:
            ChuanShanJiaAdsManager::Instance().Initi(CSJAndroidCodeIDs);
            break;
    }
}

bool NORKAdsManager::GetAdIsReady(const std::string& codeId) const {
    // An installed provider is asked first, and `adsType` then plays no part.
    if (_provider) return _provider->IsReady(codeId);
    switch (adsType) {
        case NorkAdsType::AdsVanta:
            // This network has a single ready flag, so `codeId` is ignored.
            return VantaAdsManager::Instance().RewardeAdsIsReady();
        case NorkAdsType::Ads4399:
            return Ads4399Manager::Instance().VideoAdIsReady(codeId);
        case NorkAdsType::AdsChuanShanJia:
            return ChuanShanJiaAdsManager::Instance().IsAdReady(codeId);
    }
    return false;
}

void NORKAdsManager::ShowAd(AdBack back, const std::string& codeId) {
    // Counts the request, before the network has accepted it. If ChuanShanJia has no loaded ad,
    // the show is refused and the placement reads shown 1, completed 0, failed 0.
    ++_counts[codeId].shown;
    // Counted here, so the dump shows how each placement's videos ended whoever receives them.
    AdBack counted = [self = engine::Ref<NORKAdsManager>(this), codeId, back = std::move(back)](
                         AdsResult result, const std::string& msg) {
        // The wrapper holds a Ref instead of `this`: a result that arrives once the component is
        // gone skips the count but still reaches the caller.
        if (NORKAdsManager* m = self.Get()) {
            auto& c = m->_counts[codeId];
            ++(result == AdsResult::Complete ? c.completed : c.failed);
        }
        if (back) back(result, msg);
    };
    // The provider gets the wrapped callback too, so its results are counted like a network's.
    if (_provider) {
        _provider->Show(std::move(counted), codeId);
        return;
    }
    switch (adsType) {
        case NorkAdsType::AdsVanta:
            VantaAdsManager::Instance().ShowRewardeAd(std::move(counted));
            break;
        case NorkAdsType::Ads4399:
            Ads4399Manager::Instance().ShowVideoAd(codeId, std::move(counted));
            break;
        case NorkAdsType::AdsChuanShanJia:
            ChuanShanJiaAdsManager::Instance().ShowRewardAd(codeId, std::move(counted));
            break;
    }
}

bool NORKAdsManager::IsShowingAd() const {
    return !_provider && AdVideoPlayer::Instance().playing();
}

void NORKAdsManager::StartVibrator(const std::string& time, const std::string& vigor) {
    Ads4399Manager::Instance().StartVibrator(time, vigor);
}

std::string NORKAdsManager::PlacementId(const char* chuanShanJia, const char* for4399) const {
    switch (adsType) {
        case NorkAdsType::AdsChuanShanJia:
            return chuanShanJia;
        case NorkAdsType::Ads4399:
            return for4399;
        case NorkAdsType::AdsVanta:
            break;
    }
    return {};
}

nlohmann::json NORKAdsManager::DumpJson() const {
    // Indexed by the value of `NorkAdsType`, so the names must keep the enum's order: Ads4399 is 1
    // and picks the second.
    static constexpr const char* kNames[] = {"AdsVanta", "Ads4399", "AdsChuanShanJia"};
    nlohmann::json j;
    j["provider"] = _provider ? "stand-in" : kNames[static_cast<int>(adsType)];
    std::vector<std::string> ids;
    if (adsType == NorkAdsType::AdsVanta) ids.emplace_back();
    if (adsType == NorkAdsType::Ads4399) ids = AdsPosIDsFor4399;
    if (adsType == NorkAdsType::AdsChuanShanJia) ids = CSJAndroidCodeIDs;
    // Marks where the network's own ids end; ids known only from the counts are appended after it.
    // With two configured ids and one extra, `configured` is 2 and the extra sits at index 2, so
    // without a provider it is reported not ready and the network is not asked.
    const std::size_t configured = ids.size();
    for (const auto& [id, c] : _counts) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    nlohmann::json placements = nlohmann::json::object();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        // Looked up with `find`, since this const method must not insert; an id that was never
        // shown gets zero counts.
        const auto it = _counts.find(id);
        const PlacementCounts c = it == _counts.end() ? PlacementCounts{} : it->second;
        // Asking the network about an id it was not given is an error; a dump only reports it.
        const bool ready = (i < configured || _provider) && GetAdIsReady(id);
        placements[id] = {
            {"ready", ready}, {"shown", c.shown}, {"completed", c.completed}, {"failed", c.failed}};
    }
    j["placements"] = placements;
    const AdVideoPlayer& video = AdVideoPlayer::Instance();
    j["video"] = {{"playing", video.playing()},
                  {"network", video.network()},
                  {"placement", video.placement()},
                  {"secondsLeft", video.SecondsLeft()},
                  {"started", video.started()}};
    const DeviceVibrator& vib = DeviceVibrator::Instance();
    j["vibration"] = {{"requests", vib.requests()}, {"rumbles", vib.rumbles()}};
    return j;
}
