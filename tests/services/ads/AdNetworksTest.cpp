// The ad facade over its three networks, each talking to its in-program SDK, in a fresh context
// with the shipped manager templates: channel to network, readiness, the complete, failed,
// skipped and never-reported paths as the ad settings drive them, and the networks' own rules
// (the 4399 callback that stays stored, the ChuanShanJia reload after every show).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/startup/GameWiring.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "services/ads/Ads4399Manager.h"
#include "services/ads/ChuanShanJiaAdsManager.h"
#include "services/ads/NORKAdsManager.h"
#include "services/ads/VantaAdsManager.h"
#include "services/sdk/AdSdkSettings.h"
#include "services/sdk/AdVideoPlayer.h"
#include "services/sdk/DeviceVibrator.h"
#include "services/sdk/SceneMessage.h"
#include "support/TestContext.h"

namespace {

/// What a panel's callback received.
struct Received {
    // Reports are kept in order of arrival, so the size shows how often a panel was called back
    // and an index picks out one report.
    std::vector<std::pair<AdsResult, std::string>> calls;
    // The lambda holds a plain pointer to this object. A Received must therefore stay in place,
    // neither moved nor destroyed, for as long as a network may still call back.
    AdBack Back() {
        return [this](AdsResult r, const std::string& m) { calls.emplace_back(r, m); };
    }
};

// Matches a part of a line, so callers can pass just the fixed text of a message. It looks through
// the whole recent list, so a match may come from any earlier step of the same test.
bool LoggedError(const std::string& line) {
    for (const auto& e : engine::Log::RecentErrors()) {
        if (e.find(line) != std::string::npos) return true;
    }
    return false;
}

/// Long enough for the first videos with a load latency of 0.5 s: 4399 starts its SDK first.
constexpr double kFirstVideos = 1.5;

class AdNetworks : public ::testing::Test {
protected:
    void SetUp() override {
        WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
        settings().loadLatency = 0.5;
        settings().callbackDelay = 0.1;
        settings().videoLength = 2.0;
    }
    AdSdkSettings& settings() { return AdSdkSettings::Current(); }
    NORKAdsManager& ads() { return NORKAdsManager::Instance(); }
    /// Starts the channel's network and waits for its first videos.
    void Start(AppPlatFrom channel) {
        ads().Initi(channel);
        ctx.Simulate(kFirstVideos);
    }
    /// Lets a shown video play to its end and its reports arrive.
    void WatchToTheEnd() { ctx.Simulate(settings().videoLength + 0.5); }

    TestContext ctx;
};

// PlacementId gets the ChuanShanJia id first and the 4399 id second and returns the one for the
// running network. For ("931457808", "7159") that is "7159" on m4399, "931457808" on taptap and an
// empty string on google.
TEST_F(AdNetworks, TheChannelPicksTheNetworkAndThePanelsPlacementIds) {
    struct Case {
        AppPlatFrom channel;
        NorkAdsType network;
        std::string reviveId, slotId;
    };
    const Case cases[] = {
        {AppPlatFrom::m4399, NorkAdsType::Ads4399, "7159", "7163"},
        {AppPlatFrom::taptap, NorkAdsType::AdsChuanShanJia, "931457808", "931457123"},
        {AppPlatFrom::google, NorkAdsType::AdsVanta, "", ""},
    };
    for (const Case& c : cases) {
        TestContext fresh;
        AdSdkSettings::Current().loadLatency = 0.5;
        NORKAdsManager& facade = NORKAdsManager::Instance();
        // Asked before Initi, when no network has been picked: the answer must be a plain false.
        EXPECT_FALSE(facade.GetAdIsReady(facade.PlacementId("931457808", "7159")));
        facade.Initi(c.channel);
        EXPECT_EQ(facade.adsType, c.network);
        EXPECT_EQ(facade.PlacementId("931457808", "7159"), c.reviveId);
        EXPECT_EQ(facade.PlacementId("931457123", "7163"), c.slotId);
        fresh.Simulate(kFirstVideos);
        EXPECT_TRUE(facade.GetAdIsReady(c.reviveId)) << c.reviveId;
        EXPECT_TRUE(facade.GetAdIsReady(c.slotId)) << c.slotId;
    }
}

// Reads the id lists straight from the managers without starting a network. An id a panel uses but
// its list lacks would be treated as unknown, as "9999" is in the unready test below. An id may
// appear more than once.
TEST_F(AdNetworks, EveryPanelIdIsConfiguredForItsNetwork) {
    const NORKAdsManager& facade = ads();
    const std::vector<std::string> ids4399 = {"7159", "7160", "7161", "7162", "7163", "7266"};
    const std::vector<std::string> idsCsj = {"931457808", "931457206", "931457688",
                                             "931457466", "931457123", "931457262"};
    for (const auto& id : ids4399) EXPECT_NE(std::ranges::count(facade.AdsPosIDsFor4399, id), 0) << id;
    for (const auto& id : idsCsj) EXPECT_NE(std::ranges::count(facade.CSJAndroidCodeIDs, id), 0) << id;
    // Google's placement id is empty, so there is no list to compare for Vanta and only its mode
    // is checked.
    EXPECT_TRUE(VantaAdsManager::Instance().testMode);
}

TEST_F(AdNetworks, GoogleSharesOneReadinessThatEachShowClears) {
    Start(AppPlatFrom::google);
    ASSERT_TRUE(ads().GetAdIsReady(""));
    EXPECT_TRUE(LoggedError("Vanta广告已经准备好"));
    Received got;
    ads().ShowAd(got.Back(), "");
    // No time has passed since ShowAd, so the flag is cleared by the call itself. On 4399 it falls
    // only once the bridge reports the show.
    EXPECT_FALSE(ads().GetAdIsReady("")) << "one flag for every panel";
    EXPECT_TRUE(AdVideoPlayer::Instance().playing());
    WatchToTheEnd();
    // This has to be a fatal check, because the next line indexes the list and would read past the
    // end of an empty one.
    ASSERT_EQ(got.calls.size(), 1u);
    EXPECT_EQ(got.calls[0], std::make_pair(AdsResult::Complete, std::string("广告播放完成")));
    // The wait covers the 0.5 s load that follows the show.
    ctx.Simulate(1.0);
    EXPECT_TRUE(ads().GetAdIsReady("")) << "a new video is loaded after the show";
}

// Three rows close the video early and three let it run out with the SDK's reports turned off.
// Both ways must leave the panel without any call, so a panel cannot count on hearing back after
// ShowAd.
TEST_F(AdNetworks, ASkippedOrNeverReportedVideoCallsNoPanelBack) {
    struct Case {
        AppPlatFrom channel;
        std::string id;
        bool neverCallBack;
    };
    const Case cases[] = {
        {AppPlatFrom::google, "", false},          {AppPlatFrom::m4399, "7160", false},
        {AppPlatFrom::taptap, "931457206", false}, {AppPlatFrom::google, "", true},
        {AppPlatFrom::m4399, "7160", true},        {AppPlatFrom::taptap, "931457206", true},
    };
    for (const Case& c : cases) {
        TestContext fresh;
        AdSdkSettings& s = AdSdkSettings::Current();
        s.loadLatency = 0.5;
        s.videoLength = 2.0;
        s.neverCallBack = c.neverCallBack;
        NORKAdsManager& facade = NORKAdsManager::Instance();
        facade.Initi(c.channel);
        fresh.Simulate(kFirstVideos);
        ASSERT_TRUE(facade.GetAdIsReady(c.id));
        Received got;
        facade.ShowAd(got.Back(), c.id);
        // Half a second lets the video come up, also on 4399 where the show passes through the
        // bridge, so that Close has a running video to act on.
        fresh.Simulate(0.5);
        if (!c.neverCallBack) {
            // The viewer closes the video early.
            AdVideoPlayer::Instance().Close();
        }
        // In the rows that are not closed, 0.5 s plus 3.0 s goes well past the 2.0 s video. The
        // silence is then a missing report and not a video that is still playing.
        fresh.Simulate(3.0);
        EXPECT_FALSE(AdVideoPlayer::Instance().playing());
        EXPECT_TRUE(got.calls.empty()) << c.id << " never=" << c.neverCallBack;
    }
}

// failureRate makes the plays fail while loading still works, so ShowAd starts from a loaded
// video. 4399 appends the SDK's text "video playback error" to the fixed message; the other two
// networks pass on the fixed message alone.
TEST_F(AdNetworks, AFailingVideoFailsThePanelOnEveryNetwork) {
    struct Case {
        AppPlatFrom channel;
        std::string id, message;
    };
    const Case cases[] = {
        {AppPlatFrom::google, "", "广告播放错误"},
        {AppPlatFrom::m4399, "7161", "广告播放错误video playback error"},
        {AppPlatFrom::taptap, "931457688", "广告播放错误"},
    };
    for (const Case& c : cases) {
        TestContext fresh;
        AdSdkSettings& s = AdSdkSettings::Current();
        s.loadLatency = 0.5;
        s.videoLength = 2.0;
        s.failureRate = 1.0;
        NORKAdsManager& facade = NORKAdsManager::Instance();
        facade.Initi(c.channel);
        fresh.Simulate(kFirstVideos);
        Received got;
        facade.ShowAd(got.Back(), c.id);
        fresh.Simulate(3.0);
        ASSERT_EQ(got.calls.size(), 1u) << c.id;
        EXPECT_EQ(got.calls[0], std::make_pair(AdsResult::Failed, c.message));
        // Counts are kept by placement id, which for google is the empty string.
        EXPECT_EQ(facade.counts().at(c.id).failed, 1);
        fresh.Simulate(1.0);
        EXPECT_TRUE(facade.GetAdIsReady(c.id)) << "a video is loaded again after a failure";
    }
}

// Two plays of "7163" are shown with two different callbacks. The one stored first is not
// replaced, so it gets both reports and the second gets none, while the counts still rise to 2
// shown and 2 completed.
TEST_F(AdNetworks, The4399CallbackStoredFirstReceivesLaterPlaysOfThatPlacement) {
    Start(AppPlatFrom::m4399);
    Received first, second;
    ads().ShowAd(first.Back(), "7163");
    EXPECT_TRUE(ads().GetAdIsReady("7163")) << "until the bridge reports the show";
    // 0.3 s is past the 0.1 s callback delay but far from the end of the video, so this sees the
    // show report alone.
    ctx.Simulate(0.3);
    EXPECT_FALSE(ads().GetAdIsReady("7163")) << "shown: not ready until loaded again";
    WatchToTheEnd();
    ctx.Simulate(1.0);
    ASSERT_TRUE(ads().GetAdIsReady("7163"));
    ads().ShowAd(second.Back(), "7163");
    WatchToTheEnd();
    EXPECT_EQ(first.calls.size(), 2u);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(ads().counts().at("7163").shown, 2);
    EXPECT_EQ(ads().counts().at("7163").completed, 2);

    // A failure report "id/message" goes to the same stored callback with the message.
    EXPECT_TRUE(SendSceneMessage("Ads4399Manager", "VideoAdFailed", "7163/net down"));
    // No video is playing at this point, so the scene message by itself brings the third call. The
    // part before the slash picks the placement and the rest, "net down", is appended to the fixed
    // text.
    ASSERT_EQ(first.calls.size(), 3u);
    EXPECT_EQ(first.calls[2], std::make_pair(AdsResult::Failed, std::string("广告播放错误net down")));
}

TEST_F(AdNetworks, The4399ShowOfAnUnreadyPlacementNeverCallsBack) {
    // Must be set before Start, so that the first loads already find nothing to deliver.
    settings().fillRate = 0.0;
    Start(AppPlatFrom::m4399);
    EXPECT_TRUE(LoggedError("7159,7160,7161,7162,7163,7266")) << "the joined list, at error level";
    Received got;
    ads().ShowAd(got.Back(), "7159");
    EXPECT_TRUE(LoggedError("广告还没有准备好"));
    EXPECT_FALSE(AdVideoPlayer::Instance().playing());
    // Waits longer than a whole video with its reports would take, to rule out a late call.
    ctx.Simulate(3.0);
    EXPECT_TRUE(got.calls.empty());
    // An id outside the configured list is answered with false and an error line that names it.
    EXPECT_FALSE(ads().GetAdIsReady("9999"));
    EXPECT_TRUE(LoggedError("\"9999\" is not in the configured list"));
}

// Only the text "true" leads to loading and only "false" logs the failure; any other text, such as
// "maybe", does neither. The last row also needs a log without the error from the row before it.
TEST_F(AdNetworks, The4399BridgeInitResultDecidesWhetherAnythingLoads) {
    struct Case {
        std::string result;
        bool ready, errorLogged;
    };
    const Case cases[] = {{"true", true, false}, {"false", false, true}, {"maybe", false, false}};
    for (const Case& c : cases) {
        TestContext fresh;
        AdSdkSettings::Current().loadLatency = 0.5;
        AdSdkSettings::Current().init4399Result = c.result;
        NORKAdsManager& facade = NORKAdsManager::Instance();
        facade.Initi(AppPlatFrom::m4399);
        fresh.Simulate(3.0);
        EXPECT_EQ(facade.GetAdIsReady("7159"), c.ready) << c.result;
        EXPECT_EQ(LoggedError("初始化4399广告失败"), c.errorLogged) << c.result;
    }
}

TEST_F(AdNetworks, AChuanShanJiaAdCompletesOnceThenCloseLoadsAFreshOne) {
    Start(AppPlatFrom::taptap);
    ChuanShanJiaAdsManager& csj = ChuanShanJiaAdsManager::Instance();
    ASSERT_TRUE(ads().GetAdIsReady("931457466"));
    Received got;
    ads().ShowAd(got.Back(), "931457466");
    // 2.15 s lies between the reports at about 2.1 s and the end of the 0.5 s reload, so the ad
    // can be seen as gone. A longer wait would find the fresh one.
    ctx.Simulate(settings().videoLength + 0.15);
    ASSERT_EQ(got.calls.size(), 1u) << "complete and close arrive together";
    EXPECT_EQ(got.calls[0], std::make_pair(AdsResult::Complete, std::string("广告播放完成")));
    EXPECT_FALSE(csj.IsAdReady("931457466")) << "the close forgot the ad";
    EXPECT_FALSE(csj.HasLoadedAd("931457466"));
    ctx.Simulate(1.0);
    EXPECT_TRUE(csj.IsAdReady("931457466")) << "the fresh load is cached";
    EXPECT_EQ(got.calls.size(), 1u);

    // Showing with no loaded ad only logs.
    settings().fillRate = 0.0;
    // The ad cached before the fill rate dropped can still be shown. Its close asks for another,
    // and that load gets nothing, which leaves the placement empty for the next step.
    ads().ShowAd(got.Back(), "931457466");
    WatchToTheEnd();
    ctx.Simulate(1.0);
    EXPECT_FALSE(csj.IsAdReady("931457466")) << "no fill: the errors keep asking, nothing loads";
    Received none;
    ads().ShowAd(none.Back(), "931457466");
    EXPECT_TRUE(LoggedError("请先加载广告"));
    EXPECT_TRUE(LoggedError("OnRewardError: "));
    ctx.Simulate(1.0);
    EXPECT_TRUE(none.calls.empty());
}

// On m4399 the request passes through the bridge and on google there is none, yet both end as one
// request at the device. A time that is not a number, "twenty", is refused with an error and the
// count stays at 1.
TEST_F(AdNetworks, VibrationGoesThroughTheBridgeOrStraightToTheDevice) {
    for (AppPlatFrom channel : {AppPlatFrom::m4399, AppPlatFrom::google}) {
        TestContext fresh;
        NORKAdsManager& facade = NORKAdsManager::Instance();
        facade.Initi(channel);
        facade.StartVibrator("20", "5");
        EXPECT_EQ(Ads4399Manager::Instance().HasBridge(), channel == AppPlatFrom::m4399);
        EXPECT_EQ(DeviceVibrator::Instance().requests(), 1);
        EXPECT_EQ(DeviceVibrator::Instance().rumbles(), 0) << "no controller in a test";
        facade.StartVibrator("twenty", "5");
        EXPECT_EQ(DeviceVibrator::Instance().requests(), 1);
        EXPECT_TRUE(LoggedError("vibrate: time \"twenty\""));
    }
}

TEST_F(AdNetworks, TheOverlayCountsDownAndItsCloseButtonSkips) {
    Start(AppPlatFrom::m4399);
    Received got;
    ads().ShowAd(got.Back(), "7162");
    ctx.Frames(2);
    engine::GameObject* overlay = ctx.scene().Find("AdVideo");
    ASSERT_NE(overlay, nullptr);
    // This pointer belongs to the overlay, so it must not be used once Close has taken the overlay
    // down.
    auto* countDown =
        overlay->transform().Find("Card/CountDown")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(countDown->text(), "2");
    // About 0.8 s is left after this and the text reads "1", so the remaining time is not cut down
    // to whole seconds.
    ctx.Simulate(1.2);
    EXPECT_EQ(countDown->text(), "1");
    AdVideoPlayer::Instance().Close();
    ctx.Frames(2);
    EXPECT_EQ(ctx.scene().Find("AdVideo"), nullptr);
    ctx.Simulate(1.0);
    EXPECT_TRUE(got.calls.empty()) << "closed early: 4399 reports it closed without completing";
}

}  // namespace
