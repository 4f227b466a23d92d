/*
 * Builds named events out of string key/value pairs and hands them to the analytics SDK. Each
 * report takes the same path: clear the shared parameter list, add the device id and the values
 * that event carries, then send the list under the event's name. Because the list is one member,
 * an event must be sent before the next one is begun. `Initi` comes before any session handling:
 * it loads the app key that `StartSdk` passes on, and pause and quit do nothing until it has run.
 */
#include "services/analytics/GameInfoStatManager.h"

#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/TimeText.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "profile/PlayerManager.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/sdk/AnalyticsSdk.h"

namespace {

// Held as a service of the current context, so each context has its own manager and a new context
// starts without one.
struct GameInfoStatManagerSlot {
    engine::Ref<GameInfoStatManager> instance;
};

/// The events of one ad placement and the key its level number goes under.
struct AdEvents {
    const char* start;
    const char* end;
    const char* levelKey;
};

// The level number is sent under one of these two keys, chosen by ad type. For level 12, a revive
// ad sends "关卡编号" = "12" and a diamond ad sends "最大关卡编号" = "12"; the table picks only the key, the
// number is the caller's.
constexpr const char* kLevelKey = "关卡编号";
constexpr const char* kMaxLevelKey = "最大关卡编号";

const AdEvents* EventsOf(AdsType type) {
    // Static, because the function returns a pointer to one of these entries and the callers read
    // it after the return.
    static constexpr AdEvents kRevive{"点击复活广告", "离开复活广告", kLevelKey};
    static constexpr AdEvents kPassThree{"点击通关三倍广告", "离开通关三倍广告", kLevelKey};
    static constexpr AdEvents kOneDay{"点击每日三倍广告", "离开每日三倍广告", kMaxLevelKey};
    static constexpr AdEvents kSevenDay{"点击7日奖励广告", "离开7日奖励广告", kMaxLevelKey};
    static constexpr AdEvents kSlot{"点击老虎机奖励广告", "离开老虎机奖励广告", kLevelKey};
    static constexpr AdEvents kDiamond{"点击领取钻石广告", "离开领取钻石广告", kMaxLevelKey};
    switch (type) {
        case AdsType::Revive:
            return &kRevive;
        case AdsType::OnLevelPassThreeReward:
            return &kPassThree;
        case AdsType::OnOneDayThreeReward:
            return &kOneDay;
        case AdsType::OnSevenDayThreeReward:
            return &kSevenDay;
        case AdsType::OnSlotReward:
            return &kSlot;
        case AdsType::OnGetDiamond:
            return &kDiamond;
    }
    return nullptr;
}

/// The channel's name on the dashboard; none for a value outside the three channels.
const char* ChannelName(AppPlatFrom channel) {
    switch (channel) {
        case AppPlatFrom::m4399:
            return "m4399";
        case AppPlatFrom::taptap:
            return "TapTap";
        case AppPlatFrom::google:
            return "Google";
    }
    return nullptr;
}

}  // namespace

GameInfoStatManager& GameInfoStatManager::Instance() {
    auto& slot = engine::Context::Current().Service<GameInfoStatManagerSlot>();
    // If the reference yields nothing, a new component is made below. It starts with an empty app
    // key and `_inited` false, so it needs its own `Initi` call.
    if (GameInfoStatManager* live = slot.instance.Get()) return *live;
    auto& made = engine::Context::Current()
                     .scene()
                     .CreateGameObject("GameInfoStatManager")
                     .AddComponent<GameInfoStatManager>();
    slot.instance = &made;
    return made;
}

void GameInfoStatManager::Initi() {
    if (_inited) return;
    _inited = true;
    PlayerManager& profile = PlayerManager::GetInstance();
    // The analytics settings are looked for in the folder that holds the profile file, the same
    // folder a default-made `AnalyticsSdk` writes to.
    _appKey = AnalyticsSettings::Load(profile.GetFilePath().parent_path());
    AnalyticsSdk& sdk = AnalyticsSdk::Instance();
    // The callback asks for the SDK at dump time and does not capture `sdk`, so an instance put in
    // later with `SetInstance` is the one dumped.
    engine::Context::Current().Service<engine::StateDump>().Add(
        "analytics", [] { return AnalyticsSdk::Instance().DumpState(); });
    // The session is opened before the account and the login event, so their records follow the
    // "start" record in the log.
    StartSdk();
    sdk.SetAccount(sdk.GetDeviceId());
    if (profile.GetIsFirstLogin()) {
        Clear();
        AddDeviceId();
        AddTime("注册时间");
        // Inside this class `AppPlatFrom` means the member, not the enum of the same name. A
        // channel without a name leaves the parameter out, as a null pointer must not become a
        // string.
        if (const char* channel = ChannelName(AppPlatFrom)) Add("渠道", channel);
        Add("机型", engine::DeviceInfo::Model());
        Add("机型名字", engine::DeviceInfo::Name());
        Send("第一次登录");
        // Cleared only after the event has been sent; from then on the profile leads to the plain
        // login branch.
        profile.SetIsFirstLogin(false);
    } else {
        Clear();
        AddDeviceId();
        AddTime("时间");
        Add("金币数量", std::to_string(profile.GetCoinCount()));
        Add("钻石数量", std::to_string(profile.GetDiamondCount()));
        Add("最高关卡", std::to_string(profile.GetGameLevel()));
        Send("登录");
    }
}

void GameInfoStatManager::OnInLevel(int level) {
    Clear();
    AddDeviceId();
    Add(kLevelKey, std::to_string(level));
    AddTime("时间");
    // The block sets "时间" a second time. `Add` keeps the key in its place after the level number
    // and only refreshes the value, so the event has one time.
    AddProfileBlock();
    Send("进入关卡");
}

void GameInfoStatManager::OnLevelPass(int level) {
    Clear();
    AddDeviceId();
    Add(kLevelKey, std::to_string(level));
    AddTime("时间");
    AddProfileBlock();
    Send("通关");
}

void GameInfoStatManager::OnAddSkill(const std::string& name, int level) {
    Clear();
    AddDeviceId();
    Add("最高关卡", std::to_string(PlayerManager::GetInstance().GetIsGetVigorLevel()));
    AddTime("时间");
    Add("技能名称", name);
    Add("技能等级", std::to_string(level));
    // The skill's name is part of the event name too: "血量等级" gives the event "升级血量等级技能", so each
    // skill counts as an event of its own.
    Send("升级" + name + "技能");
}

void GameInfoStatManager::OnInAds(AdsType type, int level) {
    // Looked up before `Clear`, so a type without events returns with the parameter list
    // untouched.
    const AdEvents* events = EventsOf(type);
    if (!events) return;
    Clear();
    AddDeviceId();
    // Here the block is what adds the time, so "时间" follows the balances and the level number
    // comes last.
    AddProfileBlock();
    Add(events->levelKey, std::to_string(level));
    Send(events->start);
}

void GameInfoStatManager::OnLeaveAds(AdsType type, int level, bool isEnd) {
    const AdEvents* events = EventsOf(type);
    if (!events) return;
    Clear();
    AddDeviceId();
    AddProfileBlock();
    Add("广告是否观看完成", isEnd ? "是" : "否");
    Add(events->levelKey, std::to_string(level));
    Send(events->end);
}

void GameInfoStatManager::OnApplicationPause(bool paused) {
    // Before the startup has opened the first session there is nothing to close or reopen.
    if (!_inited) return;
    if (paused) {
        AnalyticsSdk::Instance().End();
    } else {
        // Coming back opens a new session with the key `Initi` stored. The SDK ignores a start
        // while a session is open, so a resume without a pause before it writes nothing.
        StartSdk();
    }
}

void GameInfoStatManager::OnApplicationQuit() {
    // Quitting while paused writes no second "end" record, since the SDK ignores `End` when no
    // session is open.
    if (_inited) AnalyticsSdk::Instance().End();
}

void GameInfoStatManager::Add(std::string key, std::string value) {
    // A linear search over a vector keeps the parameters in the order they were added, which a
    // sorted map would not; the lists are short enough for it.
    for (auto& [k, v] : evenDic) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    evenDic.emplace_back(std::move(key), std::move(value));
}

void GameInfoStatManager::AddDeviceId() {
    Add("设备ID", AnalyticsSdk::Instance().GetDeviceId());
}

void GameInfoStatManager::AddTime(const char* key) {
    Add(key, engine::TimeText::Format(PlayerManager::GetInstance().GetClock().Now()));
}

void GameInfoStatManager::AddProfileBlock() {
    const PlayerManager& p = PlayerManager::GetInstance();
    Add("血量等级", std::to_string(p.GethpLevel()));
    Add("攻击力等级", std::to_string(p.GetapLevel()));
    Add("速度等级", std::to_string(p.GetspeedLevel()));
    Add("尾巴速度等级", std::to_string(p.GettailspeedLevel()));
    Add("金币范围等级", std::to_string(p.GetrangevalueLevel()));
    Add("每日收益等级", std::to_string(p.GetdailymoneyLevel()));
    Add("金币数量", std::to_string(p.GetCoinCount()));
    Add("钻石数量", std::to_string(p.GetDiamondCount()));
    AddTime("时间");
}

void GameInfoStatManager::Send(const std::string& name) {
    // The list is left filled after sending; the `Clear` at the start of the next event empties
    // it.
    AnalyticsSdk::Instance().OnEvent(name, evenDic);
}

void GameInfoStatManager::StartSdk() {
    AnalyticsSdk::Instance().Start(_appKey, "");
}
