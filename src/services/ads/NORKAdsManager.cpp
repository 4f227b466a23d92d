#include "services/ads/NORKAdsManager.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"

NORKAdsManager& NORKAdsManager::Instance() {
    return engine::Context::Current().Service<NORKAdsManager>();
}

bool NORKAdsManager::GetAdIsReady(const std::string& codeId) const {
    return _provider && _provider->IsReady(codeId);
}

void NORKAdsManager::ShowAd(AdBack back, const std::string& codeId) {
    if (_provider) {
        _provider->Show(std::move(back), codeId);
        return;
    }
    engine::Log::Info("ads: no ad network in this build; placement \"{}\" fails", codeId);
    if (back) back(AdsResult::Failed, "no ad network");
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
