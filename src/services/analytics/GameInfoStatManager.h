#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/AppPlatFrom.h"
#include "engine/scene/Component.h"
#include "services/analytics/AdsType.h"

/// Reports app starts, logins, level starts and passes, skill upgrades and every rewarded ad's
/// start and end to the analytics service as named events with string parameters. The names and
/// keys are the analytics dashboard's and are sent exactly as they stand. It also opens the
/// service's session at startup and when the app comes back from the background, and closes it
/// when the app is paused or quits (the window's minimise and restore, not a focus change).
class GameInfoStatManager : public engine::Component {
public:
    std::string_view TypeName() const override { return "GameInfoStatManager"; }

    /// The run's manager: the component of the scene object "GameInfoStatManager", made on first use.
    static GameInfoStatManager& Instance();

    /// The build's channel, reported with the first login; set by the startup before `Initi`.
    ::AppPlatFrom AppPlatFrom = ::AppPlatFrom::m4399;

    /// Starts the service (app key, empty channel id), sets the account to the device id and
    /// reports the first login or a login. Runs once; later calls do nothing.
    void Initi();
    void OnInLevel(int level);
    void OnLevelPass(int level);
    /// A skill bought: `name` is the skill's analytics name ("血量等级", ...), `level` its new level.
    void OnAddSkill(const std::string& name, int level);
    /// Right after an ad is requested; a type without events sends nothing.
    void OnInAds(AdsType type, int level);
    /// From the ad's callback, with whether the video was watched to the end.
    void OnLeaveAds(AdsType type, int level, bool isEnd);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Clear() { evenDic.clear(); }
    /// Sets a key as a table does: a key already there keeps its place and takes the new value.
    void Add(std::string key, std::string value);
    void AddDeviceId();
    void AddTime(const char* key);
    /// The profile block: the eight levels and balances from the hit-point level to the diamond
    /// count, and the time, which an event that has set it already keeps in its place.
    void AddProfileBlock();
    void Send(const std::string& name);
    /// The start of a session, with the key and the empty channel id.
    void StartSdk();

    /// The parameters of the event being built, in sending order; cleared for every event.
    std::vector<std::pair<std::string, std::string>> evenDic;
    std::string _appKey;
    bool _inited = false;
};
