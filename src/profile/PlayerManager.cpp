#include "profile/PlayerManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrivateDataDir.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/TimeText.h"
#include "engine/time/Time.h"
#include "profile/PlayerDataJson.h"

namespace {

// |n| without overflow at INT_MIN.
std::int64_t Abs(int n) {
    // Widening comes before llabs, so INT_MIN gives 2147483648, which an int cannot hold.
    return std::llabs(static_cast<std::int64_t>(n));
}

int ClampToInt(std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

// The instance belongs to the current run's context, so a fresh context starts without one.
struct PlayerManagerSlot {
    std::unique_ptr<PlayerManager> instance;
};

// Returns the slot by reference so that callers can fill or replace it. Switching the current
// context changes which manager this reaches.
std::unique_ptr<PlayerManager>& InstanceSlot() {
    return engine::Context::Current().Service<PlayerManagerSlot>().instance;
}

// Whether time text `a` is later than `b`; an unset or unreadable `b` is earlier than any time.
bool IsLater(const std::string& a, const std::string& b) {
    const auto ta = engine::TimeText::Parse(a);
    const auto tb = engine::TimeText::Parse(b);
    return ta && (!tb || *ta > *tb);
}

std::shared_ptr<engine::Clock> OrSystemClock(std::shared_ptr<engine::Clock> clock) {
    return clock ? std::move(clock) : engine::SystemClock::Shared();
}

// The frame a batch runs in; a manager used without a running game has none.
long CurrentFrame() {
    return engine::Context::HasCurrent() ? engine::Time::frameCount() : 0;
}

std::shared_ptr<engine::FileSystem> OrPosixFiles(std::shared_ptr<engine::FileSystem> files) {
    return files ? std::move(files) : engine::PosixFileSystem::Shared();
}

}  // namespace

// The store receives the members, not the settings, whose pointers have already been moved from.
// This relies on _clock and _files being declared before _store. No profile is loaded here; that
// waits for Init.
PlayerManager::PlayerManager(Settings settings)
    : _limits(settings.limits),
      _clock(OrSystemClock(std::move(settings.clock))),
      _files(OrPosixFiles(std::move(settings.files))),
      _store(_files, engine::PrivateDataDir::Resolve(settings.dataDir), _clock) {}

PlayerManager& PlayerManager::GetInstance() {
    auto& slot = InstanceSlot();
    // An instance made here has not run Init, so it holds defaults and refuses to save until its
    // caller runs it.
    if (!slot) slot = std::make_unique<PlayerManager>();
    return *slot;
}

void PlayerManager::SetInstance(std::unique_ptr<PlayerManager> instance) {
    // The previous manager is destroyed here, so references obtained earlier from GetInstance no
    // longer hold.
    InstanceSlot() = std::move(instance);
}

void PlayerManager::Init() {
    if (_inited) {
        engine::Log::Warning("PlayerManager.Init called twice; the profile is already loaded");
        return;
    }
    // Set before loading because SaveLocalData refuses to write while it is false; the save of a
    // fresh profile below depends on it.
    _inited = true;
    ProfileStore::Loaded loaded = _store.Load(_limits);
    _data = std::move(loaded.data);
    if (loaded.source != ProfileStore::Source::File) SaveLocalData();
    _currentLevel = _data.GameLevel;
    // Copied once: a later SetLimits changes the caps used by the setters, but not this bound on
    // AddCurrentLevel.
    _maxLevel = _limits.maxLevel;
}

void PlayerManager::OnAllUIInited() {
    InitWithData();
}

void PlayerManager::InitWithData() {
    SetDiamond(_data.Diamond);
    SetCoin(_data.Coin);
}

bool PlayerManager::SaveLocalData() {
    // Before Init the record holds defaults, and writing them would replace the player's file.
    if (!_inited) {
        engine::Log::Warning("PlayerManager: save before Init ignored; {} is left as it is",
                             GetFilePath().string());
        return false;
    }
    if (_batchDepth > 0) {
        _saveHeld = true;
        return true;
    }
    return _store.Save(_data);
}

PlayerManager::SaveBatch::SaveBatch(PlayerManager& player)
    : _player(player),
      _dataBefore(player._data),
      _currentLevelBefore(player._currentLevel),
      _heldBefore(player._saveHeld),
      _exceptionsBefore(std::uncaught_exceptions()),
      _frame(CurrentFrame()) {
    ++_player._batchDepth;
}

PlayerManager::SaveBatch::~SaveBatch() {
    ENGINE_ASSERT(
        CurrentFrame() == _frame,
        "a SaveBatch was kept past the frame it began in; make it on the stack of the action's call");
    --_player._batchDepth;
    if (std::uncaught_exceptions() > _exceptionsBefore) {
        // Left half done: the record goes back to where the action began, so that no later save
        // writes the half that ran. Its events were raised; nothing is raised while unwinding.
        _player._data = std::move(_dataBefore);
        _player._currentLevel = _currentLevelBefore;
        _player._saveHeld = _heldBefore;
        engine::Log::Error("PlayerManager: an action failed part way; its changes to the profile are undone");
        return;
    }
    if (_player._batchDepth == 0 && _player._saveHeld) {
        _player._saveHeld = false;
        _player.SaveLocalData();
    }
}

void PlayerManager::OnLoginSuccess() {
    LoginSuccessEvent();
}

void PlayerManager::OnLoginFailed() {
    LoginFailedEvent(std::string());
}

// ---- Currencies ----

void PlayerManager::SetCoin(int n) {
    // Changes memory only, without saving or raising; AddCoin does both around it. A negative
    // amount becomes 0.
    _data.Coin = std::max(n, 0);
}

void PlayerManager::SetDiamond(int n) {
    _data.Diamond = std::max(n, 0);
}

void PlayerManager::SetVigor(int n) {
    // The inner max keeps the clamp's bounds in order if vigorNumMax is negative.
    _data.Vigor = std::clamp(n, 0, std::max(0, _limits.vigorNumMax));
}

void PlayerManager::AddCoin(int n) {
    // Abs returns 64 bits, so the sum cannot overflow: 2147483000 plus 1000 is capped at
    // 2147483647. The sign is dropped, so AddCoin(-50) adds 50.
    SetCoin(ClampToInt(_data.Coin + Abs(n), 0, INT_MAX));
    SaveLocalData();
    CoinChangedEvent(_data.Coin);
}

void PlayerManager::AddDiamond(int n) {
    SetDiamond(ClampToInt(_data.Diamond + Abs(n), 0, INT_MAX));
    SaveLocalData();
    DiamondChangedEvent(_data.Diamond);
}

void PlayerManager::AddVigor(int n) {
    // Capped twice: to the int range here, then to vigorNumMax in SetVigor. With a maximum of 60,
    // 55 plus 10 gives 60. The event is raised even if the energy was already full.
    SetVigor(ClampToInt(_data.Vigor + Abs(n), 0, INT_MAX));
    SaveLocalData();
    VigorChangedEvent(_data.Vigor);
}

bool PlayerManager::UseCoin(int n) {
    // Too small a balance changes nothing, saves nothing and raises nothing: with 30 coins,
    // UseCoin(-50) compares 30 with 50 and returns false.
    if (_data.Coin < Abs(n)) return false;
    // The check above proves the amount is no larger than the balance, so the cast fits and the
    // result cannot go below 0.
    _data.Coin -= static_cast<int>(Abs(n));
    SaveLocalData();
    CoinChangedEvent(_data.Coin);
    return true;
}

bool PlayerManager::UseDiamond(int n) {
    if (_data.Diamond < Abs(n)) return false;
    _data.Diamond -= static_cast<int>(Abs(n));
    SaveLocalData();
    DiamondChangedEvent(_data.Diamond);
    return true;
}

bool PlayerManager::UseVigor(int n) {
    if (_data.Vigor < Abs(n)) return false;
    _data.Vigor -= static_cast<int>(Abs(n));
    SaveLocalData();
    VigorChangedEvent(_data.Vigor);
    return true;
}

// ---- Levels ----

void PlayerManager::SetGameLevel(int n) {
    // Stored as given, with no range check and no event; AddGameLevel is the one that raises.
    _data.GameLevel = n;
    SaveLocalData();
}

void PlayerManager::AddGameLevel() {
    // Adding in 64 bits lets a level of INT_MAX stay there instead of overflowing.
    SetGameLevel(ClampToInt(static_cast<std::int64_t>(_data.GameLevel) + 1, INT_MIN, INT_MAX));
    GameLevelChangedEvent(_data.GameLevel);
}

void PlayerManager::AddCurrentLevel() {
    if (_currentLevel >= _maxLevel) return;
    ++_currentLevel;
    CurrentLevelChangedEvent(_currentLevel);
    // Unlocks only when the advance passes the highest unlocked level: from current 4 and unlocked
    // 4 both become 5, while from current 2 and unlocked 4 only the current level moves, to 3.
    // Listeners of the event above run before this step and still see the old GameLevel.
    if (_data.GameLevel < _currentLevel) AddGameLevel();
}

void PlayerManager::AddGrandProgress(int n) {
    // Kept in memory until some later save writes the whole record. 95 plus 10 gives 100, and 5
    // minus 20 gives 0.
    _data.GrandProgress = ClampToInt(static_cast<std::int64_t>(n) + _data.GrandProgress, 0, 100);
}

void PlayerManager::ClearGrandProgress() {
    _data.GrandProgress = 0;
    SaveLocalData();
}

// ---- Skills ----

int& PlayerManager::SkillField(Skill skill) {
    switch (skill) {
        case Skill::ap:
            return _data.ap;
        case Skill::dailymoney:
            return _data.dailymoney;
        case Skill::hp:
            return _data.hp;
        case Skill::rangevalue:
            return _data.rangevalue;
        case Skill::speed:
            return _data.speed;
        // Leaves the switch so that the final return serves tailspeed and any value not listed,
        // and every path returns a valid reference.
        case Skill::tailspeed:
            break;
    }
    return _data.tailspeed;
}

int PlayerManager::GetSkillLevel(Skill skill) const {
    // SkillField is non-const because it hands out a writable reference; here the value is only
    // copied out, so the object stays unchanged.
    return const_cast<PlayerManager*>(this)->SkillField(skill);
}

void PlayerManager::SetSkillLevel(Skill skill, int n) {
    // Caps from above only and neither saves nor raises.
    SkillField(skill) = std::min(n, _limits.SkillCap(skill));
}

void PlayerManager::AddSkillLevel(Skill skill, int n) {
    // The amount's sign is dropped before adding: level 4 with n of -3 and a cap of 5 gives 7,
    // stored as 5. The event below re-reads the level, so listeners get 5.
    SetSkillLevel(skill, ClampToInt(GetSkillLevel(skill) + Abs(n), INT_MIN, INT_MAX));
    SaveLocalData();
    SkillChangedEvent(skill)(GetSkillLevel(skill));
}

// Must pair each skill with the same one as SkillField does. A skill added to only one of the two
// switches would be treated as tailspeed in the other.
engine::Event<int>& PlayerManager::SkillChangedEvent(Skill skill) {
    switch (skill) {
        case Skill::ap:
            return apChangedEvent;
        case Skill::dailymoney:
            return dailymoneyChangedEvent;
        case Skill::hp:
            return hpChangedEvent;
        case Skill::rangevalue:
            return rangevalueChangedEvent;
        case Skill::speed:
            return speedChangedEvent;
        case Skill::tailspeed:
            break;
    }
    return tailspeedChangedEvent;
}

// ---- Timestamps and counters ----

bool PlayerManager::StoreTimeText(std::string& field, const std::string& t, const char* key) {
    if (!PlayerDataJson::IsTimeText(t)) {
        engine::Log::Warning("PlayerManager: \"{}\" is not a time text; {} unchanged", t, key);
        return false;
    }
    field = t;
    RaiseLatestSeen(t);
    return true;
}

bool PlayerManager::FillUnsetTime(std::string& field) {
    if (!field.empty()) return false;
    const std::string now = NowText();
    field = IsLater(_data.latestSeenTime, now) ? _data.latestSeenTime : now;
    RaiseLatestSeen(field);
    return true;
}

void PlayerManager::RaiseLatestSeen(const std::string& t) {
    if (IsLater(t, _data.latestSeenTime)) _data.latestSeenTime = t;
}

std::string PlayerManager::NowText() const {
    return engine::TimeText::Format(_clock->Now());
}

std::string PlayerManager::GetdailymoneyLastTime() {
    if (FillUnsetTime(_data.dailymoneyLastTime)) SaveLocalData();
    return _data.dailymoneyLastTime;
}

void PlayerManager::SetdailymoneyLastTime(const std::optional<std::string>& t) {
    if (t && StoreTimeText(_data.dailymoneyLastTime, *t, "dailymoneyLastTime")) SaveLocalData();
}

std::string PlayerManager::GetVigorLastTime() {
    if (FillUnsetTime(_data.vigorLastTime)) SaveLocalData();
    return _data.vigorLastTime;
}

void PlayerManager::SetVigorLastTime(const std::optional<std::string>& t) {
    // No value means no change, whereas an empty text is accepted and clears the time, so the next
    // GetVigorLastTime stamps the present.
    if (t && StoreTimeText(_data.vigorLastTime, *t, "vigorLastTime")) SaveLocalData();
}

void PlayerManager::SetVigorAndLastTime(int n, const std::string& t) {
    // SetVigor does not save by itself, which lets the energy and the time share the single write
    // below.
    SetVigor(n);
    StoreTimeText(_data.vigorLastTime, t, "vigorLastTime");
    SaveLocalData();
}

void PlayerManager::SetUIGetCoinsLastAdsTime(const std::string& t) {
    if (StoreTimeText(_data.UIGetCoinsLastAdsTime, t, "UIGetCoinsLastAdsTime")) SaveLocalData();
}

std::string PlayerManager::GetADSDiamondLastTime() const {
    // The substitute is made on each read and the record stays empty, so an unset day remains
    // distinguishable in the file.
    return _data.GetADSDiamondLastTime.empty() ? engine::TimeText::MinDateText()
                                               : _data.GetADSDiamondLastTime;
}

void PlayerManager::SetADSDiamondLastTime(const std::string& t) {
    if (StoreTimeText(_data.GetADSDiamondLastTime, t, "GetADSDiamondLastTime")) SaveLocalData();
}

void PlayerManager::SetADSDiamondCount(int n) {
    _data.GetADSCount = n;
    SaveLocalData();
}

void PlayerManager::SetIsGetVigorLevel(int n) {
    _data.IsGetVigorLevel = n;
    SaveLocalData();
}

void PlayerManager::SetSignDayCount(int n) {
    _data.signDay = n;
    SaveLocalData();
}

void PlayerManager::SetSignDate(const std::string& t) {
    if (!StoreTimeText(_data.lastSignDay, t, "lastSignDay")) return;
    // Listeners already read the new date from the record, though it is not yet on disk. A refused
    // text reaches neither the event nor the save.
    SignChangedEvent();
    SaveLocalData();
}

void PlayerManager::SetLatestSeenTime(const std::string& t) {
    if (!IsLater(t, _data.latestSeenTime)) return;
    _data.latestSeenTime = t;
    SaveLocalData();
}

void PlayerManager::RestartClockAt(const std::string& t) {
    if (!engine::TimeText::Parse(t)) {
        engine::Log::Warning("PlayerManager: \"{}\" is not a time text; the clock is not restarted", t);
        return;
    }
    PlayerDataJson::ForEachTime(_data, [&t](std::string& field) {
        if (IsLater(field, t)) field = t;
    });
    _data.latestSeenTime = t;
    SaveLocalData();
}

// ---- Switches, language, tutorial flags ----

void PlayerManager::SetAudioListenerFinder(AudioListenerFinder finder) {
    _audioListenerFinder = std::move(finder);
    // Drops the switch cached from the previous finder, so the next SetIsSound asks the new one.
    _audioListener = nullptr;
}

void PlayerManager::SetIsSound(bool on) {
    // The finder may come back empty while the scene has no listener. Nothing is cached then, and
    // the next call tries again; the choice is still recorded below.
    if (!_audioListener && _audioListenerFinder) _audioListener = _audioListenerFinder();
    if (_audioListener) _audioListener(on);
    _isSound = on;
    SoundChangedEvent(on);
}

void PlayerManager::SetLanguage(const std::string& language) {
    // Refusing here keeps out of the file a language that Parse would reject and replace with the
    // default.
    if (!PlayerDataJson::IsLanguage(language)) {
        engine::Log::Warning("PlayerManager: unknown language \"{}\"; keeping \"{}\"", language,
                             _data.language);
        return;
    }
    _data.language = language;
    SaveLocalData();
}

void PlayerManager::SetIsNewPlay(bool f) {
    _data.isNewPlay = f;
    SaveLocalData();
}

void PlayerManager::SetIsNewSkill(bool f) {
    _data.isNewSkill = f;
    SaveLocalData();
}

void PlayerManager::SetIsFirstLogin(bool f) {
    _data.isFirstLogin = f;
    SaveLocalData();
}

void PlayerManager::SetIsNewAttakt(bool f) {
    // Setting this to true is not enough for GetIsNewAttakc, which also needs the per-run gate
    // open.
    _data.isNewAttack = f;
    SaveLocalData();
}

nlohmann::json PlayerManager::DumpJson() const {
    nlohmann::json out = PlayerDataJson::ToJson(_data);
    // Nesting under "run" keeps the gate's "isNewAttack" from overwriting the stored flag of the
    // same name at the top level.
    out["run"] = {{"currentLevel", _currentLevel},
                  {"maxLevel", _maxLevel},
                  {"isSound", _isSound},
                  {"isVib", _isVib},
                  {"isNewAttack", _isNewAttackGate},
                  {"savingOff", _store.SavingOff()}};
    return out;
}
