/*
 * Drives video adverts through a platform bridge and turns the bridge's named text messages into
 * member calls. Initi stores the ids, obtains the bridge and asks it to start; a "true" result
 * message then leads to InitiVideoAds. Loaded and shown messages flip the per-placement readiness
 * that ShowVideoAd checks, while callbacks wait in VideoEventDic for a failed or complete message.
 * With no bridge object, requests to it are skipped and only vibration has a fallback.
 */
#include "services/ads/Ads4399Manager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "services/ads/AdsManagerInstance.h"
#include "services/sdk/BridgeClass.h"
#include "services/sdk/DeviceVibrator.h"

// Defined here, where BridgeClass is a complete type, which destroying the owned object requires.
Ads4399Manager::Ads4399Manager() = default;
Ads4399Manager::~Ads4399Manager() = default;

Ads4399Manager& Ads4399Manager::Instance() {
    return AdsManagerInstance<Ads4399Manager>(kTemplatePath, "Ads4399Manager");
}

void Ads4399Manager::Initi(const std::string& ids, const std::vector<std::string>& posIds) {
    appids = ids;
    videoAdsPosIDs = posIds;
    _bridgeClass = std::make_unique<BridgeClass>(kBridgeClass);
    _bridge = _bridgeClass->CallStatic("Instance", {gameObject().name()});
    // Cleared so that a second Initi does not append to the old list. The readiness map is not
    // cleared: ids from an earlier call stay in it.
    videoAdsPosIDsText.clear();
    for (const std::string& id : videoAdsPosIDs) {
        videoIsReadyDic[id] = false;
        // The comma goes in front of every id but the first, so "a" and "b" give "a,b" with none
        // trailing.
        if (!videoAdsPosIDsText.empty()) videoAdsPosIDsText += ',';
        videoAdsPosIDsText += id;
    }
    if (_bridge) _bridge->Call("AdsIniti", {appids});
}

void Ads4399Manager::InitiVideoAds() {
    engine::Log::Error("{}", videoAdsPosIDsText);
    if (_bridge) _bridge->Call("VideoAdsIniti", {videoAdsPosIDsText});
}

bool Ads4399Manager::VideoAdIsReady(const std::string& posID) const {
    // Uses find, not operator[], so that asking about an unknown id does not add it and can be
    // told apart from an advert that is merely not loaded.
    const auto it = videoIsReadyDic.find(posID);
    if (it == videoIsReadyDic.end()) {
        engine::Log::Error("4399 ads: placement \"{}\" is not in the configured list", posID);
        return false;
    }
    return it->second;
}

void Ads4399Manager::ShowVideoAd(const std::string& posID, AdBack callback) {
    // On this path the callback is neither stored nor called; the caller gets no result.
    if (!VideoAdIsReady(posID)) {
        engine::Log::Error("广告还没有准备好");
        return;
    }
    // try_emplace keeps a callback stored earlier: it receives this show's result too.
    VideoEventDic.try_emplace(posID, std::move(callback));
    engine::Log::Info("开始调用{}广告", posID);
    if (_bridge) _bridge->Call("ShowVideoAd", {posID});
}

void Ads4399Manager::StartVibrator(const std::string& time, const std::string& vigor) {
    if (_bridge) {
        _bridge->Call("StartVibrator", {time, vigor});
    } else {
        DeviceVibrator::Instance().Vibrate(time, vigor);
    }
}

void Ads4399Manager::AsdSDKInitiResult(const std::string& result) {
    // Any text other than exactly "true" or "false" is ignored.
    if (result == "true") {
        InitiVideoAds();
    } else if (result == "false") {
        engine::Log::Error("初始化4399广告失败");
    }
}

void Ads4399Manager::VideoAdLoaded(const std::string& posID) {
    videoIsReadyDic[posID] = true;
    engine::Log::Info("广告{},准备完成", posID);
}

void Ads4399Manager::VideoAdShow(const std::string& posID) {
    // Showing uses up the loaded advert, so the placement stays unavailable until the next
    // VideoAdLoaded.
    videoIsReadyDic[posID] = false;
    engine::Log::Info("广告{},没有准备完成", posID);
}

void Ads4399Manager::VideoAdFailed(const std::string& posIDAndMessage) {
    // Only the first slash separates: "7/no/fill" gives id "7" and message "no/fill". Without a
    // slash the whole text is the id and the message is empty.
    const auto slash = posIDAndMessage.find('/');
    const std::string posID = posIDAndMessage.substr(0, slash);
    const std::string message =
        slash == std::string::npos ? std::string() : posIDAndMessage.substr(slash + 1);
    // An empty callback may have been stored, so it is tested before the call. The entry stays in
    // the map afterwards.
    if (auto it = VideoEventDic.find(posID); it != VideoEventDic.end() && it->second)
        it->second(AdsResult::Failed, "广告播放错误" + message);
    engine::Log::Info("广告{},播放错误{}", posID, message);
}

void Ads4399Manager::VideoAdClicked(const std::string& posID) {
    engine::Log::Info("广告{},被点击了", posID);
}

void Ads4399Manager::VideoAdClosed(const std::string& posID) {
    engine::Log::Info("广告{},关闭了", posID);
}

void Ads4399Manager::VideoAdComplete(const std::string& posID) {
    if (auto it = VideoEventDic.find(posID); it != VideoEventDic.end() && it->second)
        it->second(AdsResult::Complete, "广告播放完成");
    engine::Log::Info("广告{},播放完成", posID);
}

bool Ads4399Manager::ReceiveMessage(std::string_view method, const std::string& arg) {
    using Handler = void (Ads4399Manager::*)(const std::string&);
    // The names are matched exactly, case included, so they must equal what the sender passes; a
    // new message needs a row here as well as a method.
    static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
        {"AsdSDKInitiResult", &Ads4399Manager::AsdSDKInitiResult},
        {"VideoAdLoaded", &Ads4399Manager::VideoAdLoaded},
        {"VideoAdShow", &Ads4399Manager::VideoAdShow},
        {"VideoAdFailed", &Ads4399Manager::VideoAdFailed},
        {"VideoAdClicked", &Ads4399Manager::VideoAdClicked},
        {"VideoAdClosed", &Ads4399Manager::VideoAdClosed},
        {"VideoAdComplete", &Ads4399Manager::VideoAdComplete},
    };
    for (const auto& [name, handler] : kHandlers) {
        if (name == method) {
            (this->*handler)(arg);
            return true;
        }
    }
    // Tells the caller that the name is not one of this manager's messages.
    return false;
}
