/*
 * Keeps a rewarded video loading or loaded for each configured code id and reports its end to
 * whoever showed it. `Initi` fills one slot per id and starts the loads; the SDK then answers
 * through the slot's two listeners, which look the slot up again by code id. The load notice
 * stores the ad, the cached notice sets the ready flag, and a close or an error goes through
 * `Reload`, which clears both and asks for the next ad. `Initi` has to come first, since an id
 * without a slot can be neither loaded nor shown.
 */
#include "services/ads/ChuanShanJiaAdsManager.h"

#include "engine/log/Log.h"
#include "services/ads/AdsManagerInstance.h"

ChuanShanJiaAdsManager::ChuanShanJiaAdsManager() = default;
ChuanShanJiaAdsManager::~ChuanShanJiaAdsManager() = default;

ChuanShanJiaAdsManager& ChuanShanJiaAdsManager::Instance() {
    return AdsManagerInstance<ChuanShanJiaAdsManager>(kTemplatePath, "ChuanShanJiaAdsManager");
}

void ChuanShanJiaAdsManager::Initi(const std::vector<std::string>& ids) {
    codeIDs = ids;
    for (const std::string& id : codeIDs) {
        CodeSlot& slot = _slots[id];
        // For an id that already has a slot, a second `Initi` drops the ad and the flag but keeps
        // `adNative` and `adSlot`.
        slot.isReady = false;
        slot.rewardVideoAd = nullptr;
        slot.loadListener = std::make_shared<RewardVideoAdListener>(this, id);
        slot.interactionListener = std::make_shared<RewardAdInteractionListener>(this, id);
    }
    // Loads start only after every slot has its listeners, so a notice that comes during the load
    // call finds its slot complete.
    for (const std::string& id : codeIDs) LoadRewardAd(id);
}

// Null for an unknown id. The pointer stays valid when other ids are added, because a std::map
// does not move its elements.
ChuanShanJiaAdsManager::CodeSlot* ChuanShanJiaAdsManager::Find(const std::string& id) {
    const auto it = _slots.find(id);
    return it == _slots.end() ? nullptr : &it->second;
}

void ChuanShanJiaAdsManager::LoadRewardAd(const std::string& id) {
    CodeSlot* slot = Find(id);
    if (!slot) {
        engine::Log::Error("ChuanShanJia ads: code id \"{}\" is not in the configured list", id);
        return;
    }
    // A held ad blocks a further request for the same id, so the ad must be cleared before a new
    // load, as `Reload` does.
    if (slot->rewardVideoAd) {
        engine::Log::Error("广告已经加载");
        return;
    }
    // The ad-native object and the ad slot are built at the first load and reused by later ones.
    if (!slot->adNative) slot->adNative = ChuanShanJia::CreateAdNative();
    if (!slot->adSlot) {
        slot->adSlot = ChuanShanJia::AdSlot::Builder()
                           .SetCodeId(id)
                           .SetSupportDeepLink(true)
                           .SetImageAcceptedSize(1080, 1920)
                           .SetRewardName("")
                           .SetRewardAmount(1)
                           .SetUserID(ChuanShanJia::DeviceUniqueIdentifier())
                           .SetMediaExtra("media_extra")
                           .SetOrientation(ChuanShanJia::Orientation::VERTICAL)
                           .Build();
    }
    slot->adNative->LoadRewardVideoAd(*slot->adSlot, slot->loadListener);
}

bool ChuanShanJiaAdsManager::IsAdReady(const std::string& id) const {
    const auto it = _slots.find(id);
    if (it == _slots.end()) {
        engine::Log::Error("ChuanShanJia ads: code id \"{}\" is not in the configured list", id);
        return false;
    }
    return it->second.isReady;
}

// True from the load notice until the next `Reload`. Unlike `IsAdReady`, it logs nothing for an
// unknown id.
bool ChuanShanJiaAdsManager::HasLoadedAd(const std::string& id) const {
    const auto it = _slots.find(id);
    return it != _slots.end() && it->second.rewardVideoAd;
}

void ChuanShanJiaAdsManager::ShowRewardAd(const std::string& id, AdBack callback) {
    CodeSlot* slot = Find(id);
    // The test is for a loaded ad, not for `isReady`, so a video that is still caching passes.
    // When it refuses, the callback is not stored or called.
    if (!slot || !slot->rewardVideoAd) {
        engine::Log::Error("请先加载广告");
        return;
    }
    // Stored before the show, so a report sent during the call reaches this callback and not the
    // one from an earlier show.
    slot->adBack = std::move(callback);
    slot->rewardVideoAd->ShowRewardVideoAd();
}

void ChuanShanJiaAdsManager::Reload(const std::string& id) {
    // An unknown id skips the clearing and ends in the error that `LoadRewardAd` logs.
    if (CodeSlot* slot = Find(id)) {
        slot->isReady = false;
        slot->rewardVideoAd = nullptr;
    }
    LoadRewardAd(id);
}

// ---- load notifications ----

void ChuanShanJiaAdsManager::RewardVideoAdListener::OnError(int, const std::string& message) {
    if (ChuanShanJiaAdsManager* m = _manager.Get()) m->Reload(codeId);
    engine::Log::Error("OnRewardError: {}", message);
}

void ChuanShanJiaAdsManager::RewardVideoAdListener::OnRewardVideoAdLoad(
    std::shared_ptr<ChuanShanJia::RewardVideoAd> ad) {
    engine::Log::Info("OnRewardVideoAdLoad");
    ChuanShanJiaAdsManager* m = _manager.Get();
    CodeSlot* slot = m ? m->Find(codeId) : nullptr;
    if (!slot) return;
    // The listener is attached before the ad is stored, so an ad that `ShowRewardAd` can find
    // already has somewhere to report its end.
    ad->SetRewardAdInteractionListener(slot->interactionListener);
    slot->rewardVideoAd = std::move(ad);
}

void ChuanShanJiaAdsManager::RewardVideoAdListener::OnRewardVideoCached() {
    ChuanShanJiaAdsManager* m = _manager.Get();
    if (CodeSlot* slot = m ? m->Find(codeId) : nullptr) slot->isReady = true;
}

// ---- interaction notifications ----

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnAdShow() {
    engine::Log::Info("rewardVideoAd show");
}

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnAdVideoBarClick() {
    engine::Log::Info("rewardVideoAd bar click");
}

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnAdClose() {
    // `Reload` leaves `adBack` in place, so a completion notice that follows the close still finds
    // the callback.
    if (ChuanShanJiaAdsManager* m = _manager.Get()) m->Reload(codeId);
    engine::Log::Info("rewardVideoAd close");
}

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnVideoComplete() {
    ChuanShanJiaAdsManager* m = _manager.Get();
    if (CodeSlot* slot = m ? m->Find(codeId) : nullptr; slot && slot->adBack)
        slot->adBack(AdsResult::Complete, "广告播放完成");
    engine::Log::Info("rewardVideoAd complete");
}

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnVideoError() {
    ChuanShanJiaAdsManager* m = _manager.Get();
    if (!m) return;
    // The broken ad is dropped before the caller hears of the failure; `adBack` survives the
    // reload and is read afterwards.
    m->Reload(codeId);
    if (CodeSlot* slot = m->Find(codeId); slot && slot->adBack)
        slot->adBack(AdsResult::Failed, "广告播放错误");
}

void ChuanShanJiaAdsManager::RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                                         const std::string& rewardName) {
    // The verification values are only logged; the caller's result comes from `OnVideoComplete` or
    // `OnVideoError`.
    engine::Log::Info("verify:{} amount:{} name:{}", rewardVerify ? "True" : "False", rewardAmount,
                      rewardName);
}
