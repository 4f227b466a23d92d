#include "core/play/PlayManager.h"

#include <nlohmann/json.hpp>

#include "core/level/LevelNormal.h"
#include "core/play/SnakeSkillRecord.h"
#include "core/reward/RewardManager.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/events/Delegate.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "profile/PlayerManager.h"
#include "services/analytics/GameInfoStatManager.h"
#include "snake/Snake.h"

PlayManager& PlayManager::GetInstance() {
    return engine::Context::Current().Service<PlayManager>();
}

void PlayManager::Init() {
    // A second call would add the snake listener and the dump section again.
    if (_inited) return;
    _inited = true;
    StageManager& stage = StageManager::GetInstance();
    stage.SnakeInitedEvent.Add(engine::Delegate<void(Snake*)>(this, &PlayManager::OnSnakeInited));
    // The stage made its snake before anyone listened; take it from the stage.
    if (Snake* snake = stage.GetSnake()) OnSnakeInited(snake);
    engine::Context::Current().Service<engine::StateDump>().Add("play", [this] { return DumpState(); });
}

void PlayManager::OnSnakeInited(Snake* snake) {
    // The same snake can be reported by the event, by Init and by CurrentSnake; ignoring the
    // repeat keeps OnSnakeDied subscribed once to it.
    if (!snake || _snake.Get() == snake) return;
    _snake = snake;
    snake->DiedEvent.Add(engine::Delegate<void()>(this, &PlayManager::OnSnakeDied));
}

void PlayManager::OnSnakeDied() {
    // A death in another state changes nothing, so a level already passed stays Passed.
    if (_state == PlayState::Playing || _state == PlayState::Paused) _state = PlayState::Dead;
}

Snake* PlayManager::CurrentSnake() {
    if (!_snake) {
        // Goes through OnSnakeInited rather than assigning directly, so a snake found late gets
        // its death listener too. The result can still be null.
        if (Snake* s = StageManager::GetInstance().GetSnake()) OnSnakeInited(s);
    }
    return _snake.Get();
}

void PlayManager::StartGame(int id) {
    // The id stays set after a pass, so replaying the same level needs LeaveGame first: after
    // passing level 4, a start of 4 is ignored and a start of 5 goes ahead.
    if (id == _currentLevelId) return;
    if (_state == PlayState::Loading || _state == PlayState::Entering) return;
    _state = PlayState::Loading;
    // Hidden for the load; OnLevelLoaded shows it again on success and on failure alike.
    if (Snake* snake = CurrentSnake()) snake->gameObject().SetActive(false);
    auto shown = [this, id] { OnGameStart(id); };
    if (hooks.showMask) {
        hooks.showMask(shown);
    } else {
        shown();
    }
}

void PlayManager::StartAtLaunch(std::optional<int> level) {
    // The same snake as after Play (without its energy): a launched level is a play-test of the game.
    Snake* snake = CurrentSnake();
    if (!snake || !SnakeSkillRecord::Apply(*snake)) {
        engine::Log::Error("the launched level is not started: the snake's record could not be set");
        return;
    }
    StartGame(level.value_or(PlayerManager::GetInstance().GetCurrentLevel()));
}

void PlayManager::OnGameStart(int id) {
    StageManager::GetInstance().LoadNormalLevel(id,
                                                [this, id](LevelBase* level) { OnLevelLoaded(id, level); });
}

void PlayManager::OnLevelLoaded(int id, LevelBase* level) {
    // Stored before the null test, so a failed load also drops the reference to the previous
    // level.
    _currentLevel = level;
    if (!level) {
        // The stage logged why; back to idle with the mask closed so another start can follow.
        _state = PlayState::Idle;
        if (Snake* snake = CurrentSnake()) snake->gameObject().SetActive(true);
        if (hooks.closeMask) hooks.closeMask([] {});
        StartFailedEvent.Invoke(id);
        return;
    }
    // Set before the events below, so listeners that ask for the current level get the new one.
    _currentLevelId = id;
    _state = PlayState::Entering;
    Snake* snake = CurrentSnake();
    if (snake) {
        snake->gameObject().SetActive(true);
        snake->Create();
        if (hooks.startFollow) hooks.startFollow(*snake);
    }
    // A level of another kind leaves the star target and the reward subscription unchanged.
    if (auto* normal = dynamic_cast<LevelNormal*>(level)) {
        _passRewardCount = normal->PassStartCount;
        ListenRewards(true);
    }
    StageManager::GetInstance().ShowCurrentWaveMonster();
    reviveCount = 0;
    StartGameEvent.Invoke();
    EnterLevelEvent.Invoke(id);
    GameInfoStatManager::Instance().OnInLevel(id);
    if (snake) snake->StartMove();
    // Must come before the mask is closed: without a hook, `closed` runs at once and sets the
    // scale to 1, and a 0 written after that would leave the level frozen.
    engine::Time::SetTimeScale(0.0f);
    auto closed = [this] { EnterLevel(); };
    if (hooks.closeMask) {
        hooks.closeMask(closed);
    } else {
        closed();
    }
}

void PlayManager::EnterLevel() {
    _state = PlayState::Playing;
    // A new player's first level waits for the first-play pages, which resume it themselves.
    if (_currentLevelId == 1 && PlayerManager::GetInstance().GetIsNewPlay()) {
        // PauseLevel turns Playing into Paused, which is why the state is set first; ResumeLevel
        // can then bring it back to Playing.
        PauseLevel();
        return;
    }
    engine::Time::SetTimeScale(1.0f);
}

void PlayManager::CheckLevelPass(int total) {
    // The comparison is "at least", so a total that jumps past the target still counts. With a
    // target of 3, a total of 2 does nothing, while 3 and 4 both ask for the gate.
    if (total >= _passRewardCount) StageManager::GetInstance().ShowLevelPassGo();
}

void PlayManager::ListenRewards(bool on) {
    engine::Delegate<void(int)> check(this, &PlayManager::CheckLevelPass);
    auto& event = RewardManager::GetInstance().AddRewardEvent;
    // Removed first, so a level started twice without leaving still checks once per star.
    event.Remove(check);
    if (on) event.Add(check);
}

void PlayManager::LevelPass() {
    // A second touch of the gate must not advance the profile twice.
    if (_state == PlayState::Passed || !_currentLevel) return;
    ListenRewards(false);
    StageManager::GetInstance().Stop();
    // The unlocked level and what the listeners pay for the pass (the grand bar, the first-finish
    // flag and its energy) are one save.
    PlayerManager::SaveBatch batch(PlayerManager::GetInstance());
    PlayerManager::GetInstance().AddCurrentLevel();
    _state = PlayState::Passed;
    LevelPassEvent.Invoke(_currentLevelId);
    engine::Time::SetTimeScale(0.0f);
}

void PlayManager::LevelFail() {
    // Does not set the state itself; Dead is entered through OnSnakeDied.
    if (Snake* snake = CurrentSnake()) snake->RealDie();
}

void PlayManager::ReviveGame() {
    // Leaves `reviveCount` alone; AddViveCount is the separate call that counts a revive.
    engine::Time::SetTimeScale(1.0f);
    StageManager::GetInstance().DorpAttackMonster();
    _state = PlayState::Playing;
    ReviveEvent.Invoke();
}

void PlayManager::LeaveGame() {
    // A paused or passed level leaves the scale at 0, which would carry over to the start screen.
    engine::Time::SetTimeScale(1.0f);
    ListenRewards(false);
    StageManager& stage = StageManager::GetInstance();
    stage.DestoryAllAttackMonster();
    stage.DestoryAllMonster();
    SpawnManager::Instance().DestoryAllStar();
    stage.ClearStage();
    RewardManager::GetInstance().Clear();
    _currentLevel.Reset();
    // Resetting the id lets StartGame accept the same level again.
    _currentLevelId = -1;
    _state = PlayState::Idle;
    // Templates nobody holds any more are dropped; the next level reads its files afresh.
    engine::Resources::ClearCache();
    // Fired last, so listeners find the flow Idle with no current level. The gate returns itself
    // to the pool here.
    LeaveGameEvent.Invoke();
}

void PlayManager::PauseLevel() {
    // The clock stops in any state, but only Playing becomes Paused; a pause after a pass leaves
    // the state at Passed.
    engine::Time::SetTimeScale(0.0f);
    if (_state == PlayState::Playing) _state = PlayState::Paused;
}

void PlayManager::ResumeLevel() {
    engine::Time::SetTimeScale(1.0f);
    // The reverse of PauseLevel: time runs again in any state, yet a Dead or Passed flow does not
    // turn into Playing.
    if (_state == PlayState::Paused) _state = PlayState::Playing;
}

int PlayManager::GetCurrentLevelId() const {
    // The level reference decides, so the stored id is not reported once the level is gone.
    return _currentLevel ? _currentLevelId : -1;
}

LevelBase* PlayManager::GetLevelInfo() const {
    return _currentLevel.Get();
}

void PlayManager::StartNextLevel(int spentVigor) {
    engine::Log::Error("play: level {} could not be started; {} energy given back",
                       PlayerManager::GetInstance().GetCurrentLevel(), spentVigor);
    // The guard skips a zero refund and keeps a negative amount from taking energy away.
    if (spentVigor > 0) PlayerManager::GetInstance().AddVigor(spentVigor);
}

const char* PlayManager::StateName(PlayState state) {
    switch (state) {
        case PlayState::Idle:
            return "idle";
        case PlayState::Loading:
            return "loading";
        case PlayState::Entering:
            return "entering";
        case PlayState::Playing:
            return "playing";
        case PlayState::Paused:
            return "paused";
        case PlayState::Passed:
            return "passed";
        case PlayState::Dead:
            return "dead";
    }
    // Reached for a value outside the enumerators, so the function still returns a valid string.
    return "idle";
}

nlohmann::json PlayManager::DumpState() const {
    return {
        {"state", StateName(_state)}, {"currentLevelId", GetCurrentLevelId()}, {"reviveCount", reviveCount}};
}
