#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "profile/PlayerData.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileStore.h"

/// The one owner of the player's profile. Every change of a currency, a level, a skill level, a
/// timestamp, a tutorial flag or the language goes through it and is on disk before the event
/// announcing it is raised (SetSignDate alone raises first); inside a SaveBatch the one save of
/// the action comes after its events. Sound and vibration switches and the attack-tutorial gate
/// live only while the game runs. Main thread only.
class PlayerManager {
public:
    /// One player action, one save: while a batch is open, setters change the record and raise
    /// their events as before, and the file is written once, when the outermost batch ends. A
    /// crash therefore leaves the action wholly on disk or not at all. It lives on the stack of
    /// the call that carries out the action and ends in the same frame (never across a routine's
    /// wait or a tween). An action that throws out of its batch is taken back from the record and
    /// not written.
    class SaveBatch {
    public:
        explicit SaveBatch(PlayerManager& player);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
        static void* operator new(std::size_t) = delete;
        static void* operator new[](std::size_t) = delete;

    private:
        PlayerManager& _player;
        PlayerData _dataBefore;
        int _currentLevelBefore;
        bool _heldBefore;
        int _exceptionsBefore;
        long _frame;
    };

    /// What a manager is built from; empty members take the real platform.
    struct Settings {
        /// The private data directory; empty means engine::PrivateDataDir::Default().
        std::filesystem::path dataDir;
        std::shared_ptr<engine::Clock> clock;
        std::shared_ptr<engine::FileSystem> files;
        ProfileLimits limits;
    };

    /// Finds the scene's audio listener and returns its on/off switch, or an empty function when
    /// there is none yet.
    using AudioListenerFinder = std::function<std::function<void(bool)>()>;

    explicit PlayerManager(Settings settings = {});
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    /// The current instance, made with default settings on first use.
    static PlayerManager& GetInstance();
    static PlayerManager& Instance() { return GetInstance(); }
    /// Installs the instance the game (or a test context) builds; null drops the current one.
    static void SetInstance(std::unique_ptr<PlayerManager> instance);

    // Lifecycle.
    /// Replaces the table-derived bounds; call before Init.
    void SetLimits(const ProfileLimits& limits) { _limits = limits; }
    const ProfileLimits& GetLimits() const { return _limits; }
    /// Receives one line, once, the first time the profile cannot be kept on disk (see
    /// ProfileStore::SetTroubleReport); call before Init.
    void SetTroubleReport(std::function<void(const std::string&)> report) {
        _store.SetTroubleReport(std::move(report));
    }
    /// Loads the profile (creating and saving a new one when there is none or it is broken), sets
    /// currentLevel to GameLevel and maxLevel from the limits. Runs once.
    void Init();
    /// The all-UI-ready hook: runs InitWithData.
    void OnAllUIInited();
    /// Passes the stored coin and diamond balances through SetCoin/SetDiamond (clamp only).
    void InitWithData();
    /// Writes the whole profile; false (logged) when the write failed or Init has not run. Inside
    /// a SaveBatch the write is held for the batch's end and this returns true.
    bool SaveLocalData();
    /// Whether a SaveBatch is open, so saves wait for its end.
    bool InSaveBatch() const { return _batchDepth > 0; }
    /// Kept for the account flow; there is no account service, so it does nothing.
    void Login() {}
    /// Raises LoginSuccessEvent.
    void OnLoginSuccess();
    /// Raises LoginFailedEvent with the empty text.
    void OnLoginFailed();

    // Currencies; amounts of Add and Use are taken as absolute values.
    void SetCoin(int n);
    void SetDiamond(int n);
    void SetVigor(int n);
    void AddCoin(int n);
    void AddDiamond(int n);
    void AddVigor(int n);
    bool UseCoin(int n);
    bool UseDiamond(int n);
    bool UseVigor(int n);
    int GetCoinCount() const { return _data.Coin; }
    int GetVigorCount() const { return _data.Vigor; }
    int GetDiamondCount() const { return _data.Diamond; }

    // Levels.
    int GetGameLevel() const { return _data.GameLevel; }
    void SetGameLevel(int n);
    void AddGameLevel();
    int GetCurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int n) { _currentLevel = n; }
    int GetMaxLevel() const { return _maxLevel; }
    /// Advances the level the start screen launches next (after a pass), unlocking it if new.
    void AddCurrentLevel();
    int GetGrandProgress() const { return _data.GrandProgress; }
    /// Adds n (signed) clamped to 0..100; neither saves nor raises.
    void AddGrandProgress(int n);
    void ClearGrandProgress();

    // Skills, generic form: Set caps at the skill table's last level; Add saves and raises.
    int GetSkillLevel(Skill skill) const;
    void SetSkillLevel(Skill skill, int n);
    void AddSkillLevel(Skill skill, int n);
    engine::Event<int>& SkillChangedEvent(Skill skill);

    int GetapLevel() const { return _data.ap; }
    void SetapLevel(int n) { SetSkillLevel(Skill::ap, n); }
    void ADDapLevel(int n) { AddSkillLevel(Skill::ap, n); }
    int GetdailymoneyLevel() const { return _data.dailymoney; }
    void SetdailymoneyLevel(int n) { SetSkillLevel(Skill::dailymoney, n); }
    void AdddailymoneyLevel(int n) { AddSkillLevel(Skill::dailymoney, n); }
    int GethpLevel() const { return _data.hp; }
    void SethpLevel(int n) { SetSkillLevel(Skill::hp, n); }
    void AddhpLevel(int n) { AddSkillLevel(Skill::hp, n); }
    int GetrangevalueLevel() const { return _data.rangevalue; }
    void SetrangevalueLevel(int n) { SetSkillLevel(Skill::rangevalue, n); }
    void AddrangevalueLevel(int n) { AddSkillLevel(Skill::rangevalue, n); }
    int GetspeedLevel() const { return _data.speed; }
    void SetspeedLevel(int n) { SetSkillLevel(Skill::speed, n); }
    void AddspeedLevel(int n) { AddSkillLevel(Skill::speed, n); }
    int GettailspeedLevel() const { return _data.tailspeed; }
    void SettailspeedLevel(int n) { SetSkillLevel(Skill::tailspeed, n); }
    void AddtailspeedLevel(int n) { AddSkillLevel(Skill::tailspeed, n); }
    int GetmoneymultiplyLevel() const { return _data.moneymultiply; }

    // Timestamps (engine::TimeText texts) and counters; setters save. A text that is neither
    // empty nor a time text is refused with a warning, so the file always reads back.
    /// The last daily-income collection; stores and saves now first when unset.
    std::string GetdailymoneyLastTime();
    /// Stores and saves t when present.
    void SetdailymoneyLastTime(const std::optional<std::string>& t);
    /// The energy regeneration reference; stores and saves now first when unset.
    std::string GetVigorLastTime();
    void SetVigorLastTime(const std::optional<std::string>& t);
    /// Sets the energy (clamped, no event) and the regeneration time together in one save, so a
    /// credited period and the time it was credited at never reach the file apart.
    void SetVigorAndLastTime(int n, const std::string& t);
    std::string GetUIGetCoinsLastAdsTime() const { return _data.UIGetCoinsLastAdsTime; }
    void SetUIGetCoinsLastAdsTime(const std::string& t);
    /// The diamond-video day, or the minimum-date text when unset (not stored).
    std::string GetADSDiamondLastTime() const;
    void SetADSDiamondLastTime(const std::string& t);
    int GetADSDiamondCout() const { return _data.GetADSCount; }
    void SetADSDiamondCount(int n);
    int GetIsGetVigorLevel() const { return _data.IsGetVigorLevel; }
    void SetIsGetVigorLevel(int n);
    int GetSignDayCount() const { return _data.signDay; }
    void SetSignDayCount(int n);
    std::string GetSignDate() const { return _data.lastSignDay; }
    /// Stores t, raises SignChangedEvent, then saves.
    void SetSignDate(const std::string& t);
    /// The latest clock reading seen (see RewardClock); storing any later time moves it on.
    std::string GetLatestSeenTime() const { return _data.latestSeenTime; }
    /// Moves the latest reading seen on to t, never back; saves when it moved.
    void SetLatestSeenTime(const std::string& t);
    /// A corrected clock error: the latest reading seen becomes t and every stored time later
    /// than t is brought back to t, in one save.
    void RestartClockAt(const std::string& t);

    // Switches, language and tutorial flags.
    bool GetIsSound() const { return _isSound; }
    /// Switches the scene's audio listener (found on first use) and raises SoundChangedEvent.
    void SetIsSound(bool on);
    bool GetIsVib() const { return _isVib; }
    void SetIsVib(bool on) { _isVib = on; }
    std::string GetLanguage() const { return _data.language; }
    /// Stores and saves "Chinese" or "English"; any other text is refused with a warning.
    void SetLanguage(const std::string& language);
    bool GetIsNewPlay() const { return _data.isNewPlay; }
    void SetIsNewPlay(bool f);
    bool GetIsNewSkill() const { return _data.isNewSkill; }
    void SetIsNewSkill(bool f);
    bool GetIsFirstLogin() const { return _data.isFirstLogin; }
    void SetIsFirstLogin(bool f);
    /// The attack hint is due: the stored flag and the per-run gate are both set.
    bool GetIsNewAttakc() const { return _data.isNewAttack && _isNewAttackGate; }
    /// Sets the stored attack-tutorial flag and saves.
    void SetIsNewAttakt(bool f);
    /// The per-run attack-tutorial gate: cleared when a level starts, set by the revive panel's
    /// level-end path.
    bool GetNewAttackGate() const { return _isNewAttackGate; }
    void SetNewAttackGate(bool open) { _isNewAttackGate = open; }

    // Platform hooks and inspection.
    /// Tells SetIsSound how to find the audio listener.
    void SetAudioListenerFinder(AudioListenerFinder finder);
    /// The clock every stored time is taken from.
    engine::Clock& GetClock() const { return *_clock; }
    /// The same clock, for services that stamp times of their own.
    const std::shared_ptr<engine::Clock>& GetSharedClock() const { return _clock; }
    /// The current local time as a time text.
    std::string NowText() const;
    const PlayerData& GetPlayerData() const { return _data; }
    const std::filesystem::path& GetFilePath() const { return _store.FilePath(); }
    /// The files the profile is kept in (other files of the data directory use the same).
    const std::shared_ptr<engine::FileSystem>& GetFileSystem() const { return _files; }
    /// Why this run does not save the profile; empty while it does.
    const std::string& GetSavingOff() const { return _store.SavingOff(); }
    /// Every profile field, plus the run-only state under "run", for the state dump.
    nlohmann::json DumpJson() const;

    engine::Event<int> CoinChangedEvent;
    engine::Event<int> VigorChangedEvent;
    engine::Event<int> DiamondChangedEvent;
    engine::Event<int> GameLevelChangedEvent;
    engine::Event<int> CurrentLevelChangedEvent;
    engine::Event<bool> SoundChangedEvent;
    engine::Event<> SignChangedEvent;
    engine::Event<int> apChangedEvent;
    engine::Event<int> dailymoneyChangedEvent;
    engine::Event<int> hpChangedEvent;
    engine::Event<int> rangevalueChangedEvent;
    engine::Event<int> speedChangedEvent;
    engine::Event<int> tailspeedChangedEvent;
    /// Never raised: nothing changes moneymultiply.
    engine::Event<int> moneymultiplyChangedEvent;
    engine::Event<> LoginSuccessEvent;
    engine::Event<std::string> LoginFailedEvent;

private:
    int& SkillField(Skill skill);
    /// Stores a time text unless it is malformed; returns whether it was stored.
    bool StoreTimeText(std::string& field, const std::string& t, const char* key);
    /// Fills an unset time field with now, or with the latest reading seen when the clock is
    /// behind it; returns whether it was unset.
    bool FillUnsetTime(std::string& field);
    /// Keeps `latestSeenTime` at or after a time just stored.
    void RaiseLatestSeen(const std::string& t);

    ProfileLimits _limits;
    std::shared_ptr<engine::Clock> _clock;
    std::shared_ptr<engine::FileSystem> _files;
    ProfileStore _store;
    PlayerData _data;
    bool _inited = false;
    int _currentLevel = 1;
    int _maxLevel = 0;
    bool _isSound = true;
    bool _isVib = true;
    bool _isNewAttackGate = true;
    AudioListenerFinder _audioListenerFinder;
    std::function<void(bool)> _audioListener;
    int _batchDepth = 0;
    /// A save was asked for inside the open batch.
    bool _saveHeld = false;
};
