#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/ads/NORKAdsManager.h"
#include "services/sdk/ChuanShanJiaAdNative.h"

/// The wrapper of the ChuanShanJia ad SDK: per code id an ad-native object, an ad slot, a
/// loaded ad, a load listener and an interaction listener. An id is ready once its video is
/// cached; after every shown ad, closed or broken off, the ad is forgotten and a new one loaded
/// at once, and a load error asks again at once.
class ChuanShanJiaAdsManager : public engine::Component {
public:
    std::string_view TypeName() const override { return "ChuanShanJiaAdsManager"; }

    static constexpr const char* kTemplatePath = "SDK/ChuanShanJiaAdsManager";
    static ChuanShanJiaAdsManager& Instance();

    ChuanShanJiaAdsManager();
    ~ChuanShanJiaAdsManager() override;

    /// The load notifications of one code id.
    class RewardVideoAdListener : public ChuanShanJia::IRewardVideoAdListener {
    public:
        RewardVideoAdListener(ChuanShanJiaAdsManager* manager, std::string id)
            : _manager(manager), codeId(std::move(id)) {}
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<ChuanShanJia::RewardVideoAd> ad) override;
        void OnRewardVideoCached() override;

    private:
        engine::Ref<ChuanShanJiaAdsManager> _manager;

    public:
        const std::string codeId;
    };

    /// The notifications of one code id's shown ad.
    class RewardAdInteractionListener : public ChuanShanJia::IRewardAdInteractionListener {
    public:
        RewardAdInteractionListener(ChuanShanJiaAdsManager* manager, std::string id)
            : _manager(manager), codeId(std::move(id)) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;

    private:
        engine::Ref<ChuanShanJiaAdsManager> _manager;

    public:
        const std::string codeId;
    };

    std::vector<std::string> codeIDs;

    void Initi(const std::vector<std::string>& ids);
    void LoadRewardAd(const std::string& id);
    /// The id's ready flag; an id that was not configured is an error (logged), false.
    bool IsAdReady(const std::string& id) const;
    void ShowRewardAd(const std::string& id, AdBack callback);
    /// A video is loaded for the id (ready or still caching).
    bool HasLoadedAd(const std::string& id) const;

private:
    /// Everything kept for one code id.
    struct CodeSlot {
        std::shared_ptr<ChuanShanJia::AdNative> adNative;
        std::shared_ptr<ChuanShanJia::RewardVideoAd> rewardVideoAd;
        std::shared_ptr<RewardVideoAdListener> loadListener;
        std::shared_ptr<RewardAdInteractionListener> interactionListener;
        std::optional<ChuanShanJia::AdSlot> adSlot;
        bool isReady = false;
        AdBack adBack;
    };
    CodeSlot* Find(const std::string& id);
    /// Forgets the shown ad and loads a new one.
    void Reload(const std::string& id);

    std::map<std::string, CodeSlot> _slots;
};
