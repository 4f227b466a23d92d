/*
 * Passes the SDK's finish report on to the caller of the last show in two steps: the listener
 * method only records the result and raises `IsBack`, and `Update` later runs the callback.
 * `Initi` must come first, because it registers this component for the reports.
 */
#include "services/ads/VantaAdsManager.h"

#include "engine/log/Log.h"
#include "services/ads/AdsManagerInstance.h"

VantaAdsManager& VantaAdsManager::Instance() {
    return AdsManagerInstance<VantaAdsManager>(kTemplatePath, "VantaAdsManager");
}

void VantaAdsManager::Initi(const std::string& id) {
    gameId = id;
    VantaAdsSdk& sdk = VantaAdsSdk::Instance();
    // Registered before `Initialize`, so a ready report sent during the start is not missed.
    sdk.AddListener(this);
    sdk.Initialize(gameId, testMode);
}

void VantaAdsManager::ShowRewardeAd(AdBack callback) {
    if (!adsIsReady) engine::Log::Error("广告还没有准备好");
    adsIsReady = false;
    _adBack = std::move(callback);
    VantaAdsSdk::Instance().Show(myPlacementId);
}

void VantaAdsManager::Update() {
    if (!IsBack) return;
    // Lowered before the callback runs, so a finish report raised from within it is kept for the
    // next update.
    IsBack = false;
    if (!_adBack) return;
    if (showResult == VantaAdsSdk::ShowResult::Finished) {
        _adBack(AdsResult::Complete, "广告播放完成");
    } else if (showResult == VantaAdsSdk::ShowResult::Failed) {
        _adBack(AdsResult::Failed, "广告播放错误");
    }
}

void VantaAdsManager::OnDestroy() {
    if (auto* sdk = engine::Context::Current().FindService<VantaAdsSdk>()) sdk->RemoveListener(this);
}

void VantaAdsManager::OnVantaAdsReady(const std::string&) {
    adsIsReady = true;
    engine::Log::Error("Vanta广告已经准备好");
}

void VantaAdsManager::OnVantaAdsDidFinish(const std::string&, VantaAdsSdk::ShowResult result) {
    showResult = result;
    IsBack = true;
}
