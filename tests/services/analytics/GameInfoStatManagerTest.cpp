// The analytics reporter on a real profile and the local analytics service: the start and login
// reports, the event table's names and keys in sending order, the session calls on pause, resume
// and quit, and the app key's setting.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/GameInfoStatManager.h"
#include "services/sdk/AnalyticsSdk.h"
#include "support/AnalyticsLog.h"
#include "support/Checked.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

using Keys = std::vector<std::string>;
using testsupport::AnalyticsRecords;
using testsupport::ParamKeys;

// The order is part of what is tested. The time comes last here, and the level events rely on that
// when they drop the final key with end() - 1.
const Keys kProfileBlock = {"血量等级",     "攻击力等级", "速度等级", "尾巴速度等级", "金币范围等级",
                            "每日收益等级", "金币数量",   "钻石数量", "时间"};

// Takes the first list by value and hands it back extended, so calls can be nested and
// kProfileBlock itself stays unchanged.
Keys Join(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Binary mode keeps line ends as they are on disk, which the comparison with the id plus "\n"
// needs. A file that cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// One run of the game's managers on a data directory that outlives it, so a test can start the
/// game again on the same profile.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override { NewRun(); }

    /// Ends the current run (if any) and starts a new one with the profile loaded.
    void NewRun(std::optional<AppPlatFrom> channel = AppPlatFrom::m4399) {
        // The old run has to end first. Assigning straight away would build the new context while
        // the old one was still alive, and two runs would overlap on the same directory.
        ctx.reset();
        ctx = std::make_unique<TestContext>();
        PlayerManager::Settings settings;
        settings.dataDir = dir.path();
        settings.clock = clock;
        // The profile must be in place and loaded before the reporter starts, because its first
        // report depends on the first-login flag and carries profile values.
        PlayerManager::SetInstance(std::make_unique<PlayerManager>(std::move(settings)));
        PlayerManager::GetInstance().Init();
        // Without a channel the profile is loaded but the reporter is not started.
        if (channel) {
            // Set before Initi, which sends the login report at once and puts the channel's name
            // in a first login.
            GameInfoStatManager::Instance().AppPlatFrom = *channel;
            GameInfoStatManager::Instance().Initi();
        }
    }
    GameInfoStatManager& stat() { return GameInfoStatManager::Instance(); }
    // Reads the log again on each call and covers all runs on this directory, not just the current
    // one.
    std::vector<nlohmann::ordered_json> Events() { return AnalyticsRecords(dir.path(), "event"); }
    nlohmann::ordered_json LastEvent() {
        auto events = Events();
        // With no events this is a null JSON value, on which value() throws, so a missing event
        // fails the test instead of passing as an empty name.
        return events.empty() ? nlohmann::ordered_json() : events.back();
    }
    std::string DeviceId() { return AnalyticsSdk::Instance().GetDeviceId(); }
    std::string Now() { return engine::TimeText::Format(clock->Now()); }

    // Members are destroyed in reverse order, so the run in ctx ends while its clock and directory
    // still exist.
    testsupport::TempDir dir;
    // The tests move this clock by hand, which lets them compare report times as exact text.
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(*engine::TimeText::Parse("2026-05-01 08:30:00"));
    std::unique_ptr<TestContext> ctx;
};

}  // namespace

TEST_F(Analytics, TheFirstStartReportsAFirstLoginAndTheNextOnesALogin) {
    const std::string id = DeviceId();
    ASSERT_TRUE(AnalyticsSdk::IsDeviceId(id)) << id;
    auto records = AnalyticsRecords(dir.path());
    // A first start writes the session start, the account and one event, in that order. The check
    // is fatal because the lines below index all three.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].value("call", ""), "start");
    // The fallback "?" tells an absent key from one that is there but empty.
    EXPECT_EQ(records[0].value("channelId", "?"), "");
    EXPECT_EQ(records[1].value("call", ""), "account");
    EXPECT_EQ(records[1].value("account", ""), id);
    const auto& first = records[2];
    EXPECT_EQ(first.value("name", ""), "第一次登录");
    EXPECT_EQ(ParamKeys(first), (Keys{"设备ID", "注册时间", "渠道", "机型", "机型名字"}));
    EXPECT_EQ(first["params"]["设备ID"], id);
    EXPECT_EQ(first["params"]["注册时间"], "2026-05-01 08:30:00");
    EXPECT_EQ(first["params"]["渠道"], "m4399");
    EXPECT_EQ(first["params"]["机型"], engine::DeviceInfo::Model());
    EXPECT_EQ(first["params"]["机型名字"], "desktop");
    // Sending the first-login report also clears the flag, which is what makes the next run report
    // a plain login.
    EXPECT_FALSE(PlayerManager::GetInstance().GetIsFirstLogin());

    // The next start on the same profile: a login, the same device, and Initi runs once a run.
    clock->Advance(std::chrono::hours(26));
    // 26 hours after 08:30 on 1 May is 10:30 on 2 May, the time expected in the login below.
    NewRun();
    // Added after this run's login was sent, so the 120 coins can only show up in the next run's
    // report. That also proves they were saved in the profile.
    PlayerManager::GetInstance().AddCoin(120);
    // A second Initi in the same run must send nothing: the log ends with three events, one for
    // each run.
    stat().Initi();
    NewRun();
    EXPECT_EQ(testsupport::AnalyticsEventNames(dir.path()), (Keys{"第一次登录", "登录", "登录"}));
    const auto login = LastEvent();
    EXPECT_EQ(ParamKeys(login), (Keys{"设备ID", "时间", "金币数量", "钻石数量", "最高关卡"}));
    EXPECT_EQ(login["params"]["设备ID"], id);
    EXPECT_EQ(login["params"]["时间"], "2026-05-02 10:30:00");
    EXPECT_EQ(login["params"]["金币数量"], "120");
    EXPECT_EQ(login["params"]["最高关卡"], "1");
    EXPECT_EQ(login.value("time", ""), "2026-05-02 10:30:00");
}

TEST_F(Analytics, TheFirstLoginNamesTheChannelOnlyForTheThreeKnownOnes) {
    const struct {
        AppPlatFrom channel;
        const char* name;  // nullptr: no "渠道"
    } cases[] = {
        {AppPlatFrom::taptap, "TapTap"},
        {AppPlatFrom::google, "Google"},
        {static_cast<AppPlatFrom>(3), nullptr},
    };
    for (const auto& c : cases) {
        // A first login needs a profile that does not exist. The backup goes as well, so that
        // nothing of the old profile is left to load.
        std::filesystem::remove(dir.path() + "/player_data");
        std::filesystem::remove(dir.path() + "/player_data.bak");
        NewRun(c.channel);
        // LastEvent returns a temporary, so the params are copied out of it; a reference would
        // dangle after this line.
        const auto params = LastEvent()["params"];
        EXPECT_EQ(LastEvent().value("name", ""), "第一次登录");
        if (c.name) {
            EXPECT_EQ(params.value("渠道", ""), c.name);
        } else {
            // For an unknown channel the key is left out altogether, not sent empty, so four keys
            // remain of the usual five.
            EXPECT_EQ(ParamKeys(LastEvent()), (Keys{"设备ID", "注册时间", "机型", "机型名字"}));
        }
    }
}

TEST_F(Analytics, LevelSkillAndAdEventsCarryTheirKeysInSendingOrder) {
    PlayerManager& p = PlayerManager::GetInstance();
    // The four values differ from one another, so a value sent under another's key would be
    // noticed.
    p.SetCoin(250);
    p.SetDiamond(7);
    p.SethpLevel(3);
    // This is the level that the skill event reports as "最高关卡".
    p.SetIsGetVigorLevel(4);
    const std::string id = DeviceId();

    stat().OnInLevel(5);
    auto e = LastEvent();
    EXPECT_EQ(e.value("name", ""), "进入关卡");
    // The time is set before the profile block, which keeps it in its place.
    EXPECT_EQ(ParamKeys(e),
              Join({"设备ID", "关卡编号", "时间"}, Keys(kProfileBlock.begin(), kProfileBlock.end() - 1)));
    // Numbers travel as text, so the level 5 is compared with "5".
    EXPECT_EQ(e["params"]["关卡编号"], "5");
    EXPECT_EQ(e["params"]["血量等级"], "3");
    EXPECT_EQ(e["params"]["金币数量"], "250");
    EXPECT_EQ(e["params"]["钻石数量"], "7");
    stat().OnLevelPass(5);
    EXPECT_EQ(LastEvent().value("name", ""), "通关");
    EXPECT_EQ(ParamKeys(LastEvent()), ParamKeys(e));

    // The event's name is built around the skill's name, with "升级" before it and "技能" after it.
    // The 9 comes from the argument, while the highest level, 4, comes from the profile.
    stat().OnAddSkill("金币范围等级", 9);
    e = LastEvent();
    EXPECT_EQ(e.value("name", ""), "升级金币范围等级技能");
    EXPECT_EQ(ParamKeys(e), (Keys{"设备ID", "最高关卡", "时间", "技能名称", "技能等级"}));
    EXPECT_EQ(e["params"]["最高关卡"], "4");
    EXPECT_EQ(e["params"]["技能名称"], "金币范围等级");
    EXPECT_EQ(e["params"]["技能等级"], "9");

    // The key for the level depends on the ad: the daily, seven-day and diamond ads use "最大关卡编号",
    // the other three "关卡编号".
    const struct {
        AdsType type;
        const char* start;
        const char* end;
        const char* levelKey;
    } ads[] = {
        {AdsType::Revive, "点击复活广告", "离开复活广告", "关卡编号"},
        {AdsType::OnLevelPassThreeReward, "点击通关三倍广告", "离开通关三倍广告", "关卡编号"},
        {AdsType::OnOneDayThreeReward, "点击每日三倍广告", "离开每日三倍广告", "最大关卡编号"},
        {AdsType::OnSevenDayThreeReward, "点击7日奖励广告", "离开7日奖励广告", "最大关卡编号"},
        {AdsType::OnSlotReward, "点击老虎机奖励广告", "离开老虎机奖励广告", "关卡编号"},
        {AdsType::OnGetDiamond, "点击领取钻石广告", "离开领取钻石广告", "最大关卡编号"},
    };
    for (const auto& a : ads) {
        stat().OnInAds(a.type, 12);
        e = LastEvent();
        EXPECT_EQ(e.value("name", ""), a.start);
        // Nothing sets the time before the profile block here, so it stays at the end of the
        // block, unlike in the level events above.
        EXPECT_EQ(ParamKeys(e), Join(Join({"设备ID"}, kProfileBlock), {a.levelKey}));
        EXPECT_EQ(e["params"][a.levelKey], "12");
        EXPECT_EQ(e["params"]["设备ID"], id);
        for (bool watched : {true, false}) {
            stat().OnLeaveAds(a.type, 12, watched);
            e = LastEvent();
            EXPECT_EQ(e.value("name", ""), a.end);
            // Whether the ad was watched goes in between the profile block and the level, so the
            // level's key is the last one in both the start and the end event.
            EXPECT_EQ(ParamKeys(e), Join(Join({"设备ID"}, kProfileBlock), {"广告是否观看完成", a.levelKey}));
            EXPECT_EQ(e["params"]["广告是否观看完成"], watched ? "是" : "否");
        }
    }
    const std::size_t count = Events().size();
    // 6 and -1 match no row of the table and must be ignored without a record.
    stat().OnInAds(static_cast<AdsType>(6), 1);
    stat().OnLeaveAds(static_cast<AdsType>(-1), 1, true);
    EXPECT_EQ(Events().size(), count) << "a type without events sends nothing";
}

TEST_F(Analytics, PauseAndQuitEndTheSessionAndResumeStartsItAgainWithoutEvents) {
    auto calls = [&] {
        std::vector<std::string> out;
        for (const auto& r : AnalyticsRecords(dir.path())) out.push_back(r.value("call", ""));
        return out;
    };
    const auto events = Events().size();
    ctx->context().NotifyFocus(false);
    ctx->context().NotifyFocus(true);
    ctx->context().NotifyPause(true);
    EXPECT_FALSE(AnalyticsSdk::Instance().Started());
    ctx->context().NotifyPause(false);
    EXPECT_TRUE(AnalyticsSdk::Instance().Started());
    ctx->context().NotifyPause(true);
    ctx->context().NotifyQuit();  // already ended by the pause: nothing more
    EXPECT_EQ(calls(), (Keys{"start", "account", "event", "end", "start", "end"}));
    EXPECT_EQ(Events().size(), events);
    const auto starts = AnalyticsRecords(dir.path(), "start");
    EXPECT_EQ(starts.at(1).value("channelId", "?"), "");
    NewRun();
    ctx->context().NotifyQuit();
    EXPECT_EQ(testsupport::Last(calls(), "calls"), "end");

    // The key reaches the service but never the file or the log.
    const std::string key = *AnalyticsSettings::ShippedKey();
    EXPECT_EQ(ReadAll(dir.path() + "/analytics.jsonl").find(key), std::string::npos);
    for (const auto& line : engine::Log::RecentWarnings()) EXPECT_EQ(line.find(key), std::string::npos);
}

TEST_F(Analytics, TheDeviceIdIsKeptAndABrokenOneIsReplacedWithAWarning) {
    const std::string id = DeviceId();
    NewRun();
    EXPECT_EQ(DeviceId(), id);
    testsupport::TempDir other;
    other.File("analytics_device_id", "not-an-id\n");
    // A separate SDK object on its own directory, so the broken id does not touch the run that the
    // fixture keeps.
    AnalyticsSdk sdk({other.path(), clock});
    const std::string made = sdk.GetDeviceId();
    EXPECT_TRUE(AnalyticsSdk::IsDeviceId(made));
    EXPECT_NE(made, id);
    ASSERT_FALSE(engine::Log::RecentWarnings().empty());
    EXPECT_EQ(engine::Log::RecentWarnings().back(),
              other.path() + "/analytics_device_id:1: not a device id; a new one is made");
    // The new id has overwritten the broken text, so a later start would read a valid one.
    EXPECT_EQ(ReadAll(other.path() + "/analytics_device_id"), made + "\n");
}

TEST_F(Analytics, AnUnwritableDataDirIsOneWarningAndTheGameGoesOn) {
    testsupport::TempDir other;
    // The path names a plain file, so nothing can be created below it, whatever rights the user
    // running the test has.
    const std::string notADir = other.File("file", "x");
    AnalyticsSdk sdk({notADir, clock});
    // Counted just before the calls that try to write, so warnings from the fixture's own run do
    // not matter.
    const auto warnings = engine::Log::WarningCount();
    sdk.Start("K", "");
    sdk.OnEvent("a", {{"k", "v"}});
    sdk.OnEvent("b", {});
    sdk.End();
    // Events are counted and remembered in memory even when they cannot be written.
    EXPECT_EQ(sdk.EventCount(), 2u);
    EXPECT_EQ(sdk.LastEvent(), "b");
    // The device id and the log each say once that they are not kept.
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 2);
}

TEST(AnalyticsSettings, TheAppKeyIsThirtyTwoUpperCaseHexDigitsAndABadOneIsNeverQuoted) {
    const std::string good = "0123456789ABCDEF0123456789ABCDEF";
    std::string problem;
    // The pieces join to {"appKey": "0123...CDEF"}, with the quotes around the key coming from the
    // two raw strings.
    EXPECT_EQ(AnalyticsSettings::ReadKey(R"({"appKey": ")" + good + R"("})", "s.json", &problem), good);
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"{\n  \"x\": 1,\n  \"appKey\": \"0123456789abcdef0123456789abcdef\"\n}",
         "s.json:3: \"appKey\" must be 32 upper-case hexadecimal digits (0-9, A-F)"},
        {R"({"appKey": "0123456789ABCDEF0123456789ABCDE"})",
         "s.json:1: \"appKey\" must be 32 upper-case hexadecimal digits (0-9, A-F)"},
        {R"({"appKey": 12})", "s.json:1: \"appKey\" must be 32 upper-case hexadecimal digits (0-9, A-F)"},
        {R"({"key": "x"})", "s.json:1: \"appKey\" is missing"},
        {R"(["0123456789ABCDEF0123456789ABCDEF"])", "s.json:1: the settings must be a JSON object"},
    };
    // The rows cover lower-case digits, a key of 31 digits, a number, a missing key and an array.
    // The line in the message is where the value stands: in the first row "appKey" is on the third
    // line, hence "s.json:3:".
    for (const auto& c : cases) {
        EXPECT_FALSE(AnalyticsSettings::ReadKey(c.text, "s.json", &problem)) << c.text;
        EXPECT_EQ(problem, c.problem);
    }
    // The text breaks off inside the key, so parsing itself fails. Only the start of the message
    // is fixed, and the last check makes sure that the part of the key already read is not quoted
    // in it.
    EXPECT_FALSE(AnalyticsSettings::ReadKey("{\n\"appKey\": \"0123456789ABCDEF", "s.json", &problem));
    EXPECT_EQ(problem.rfind("s.json:2:", 0), 0u) << problem;
    EXPECT_EQ(problem.find("0123456789ABCDEF"), std::string::npos) << problem;
}

TEST_F(Analytics, TheDataDirectoryOverridesTheShippedKeyUnlessItsFileIsBroken) {
    const std::string shipped = *AnalyticsSettings::ShippedKey();
    const std::string mine = "FFFFFFFFFFFFFFFF0000000000000000";
    dir.File("analytics_settings.json", R"({"appKey": ")" + mine + R"("})");
    EXPECT_EQ(AnalyticsSettings::Load(dir.path()), mine);
    dir.File("analytics_settings.json", R"({"appKey": "short"})");
    EXPECT_EQ(AnalyticsSettings::Load(dir.path()), shipped);
    EXPECT_EQ(
        testsupport::Last(engine::Log::RecentWarnings(), "recent warnings"),
        dir.path() +
            "/analytics_settings.json:1: \"appKey\" must be 32 upper-case hexadecimal digits (0-9, A-F); the "
            "shipped app key is used");
}
