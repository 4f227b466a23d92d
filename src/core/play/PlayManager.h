#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

class LevelBase;
class Snake;

/// Moves the game between the start screen and a running level: starts a level, announces it,
/// shows the gate when enough stars are collected, passes the level on a head touch, revives
/// the snake and tears the level down when the player leaves.
class PlayManager {
public:
    /// Where the play flow stands.
    enum class PlayState { Idle, Loading, Entering, Playing, Paused, Passed, Dead };

    /// Calls into systems that are built separately (transition mask, camera). Each has a safe
    /// default.
    struct Hooks {
        /// `AllUIMask.Show`, calling back when fully shown (default: at once).
        std::function<void(std::function<void()>)> showMask;
        /// `AllUIMask.Close`, calling back when closed (default: at once).
        std::function<void(std::function<void()>)> closeMask;
        /// `AppCamera.StartFollow(snake)`.
        std::function<void(Snake&)> startFollow;
    };

    static PlayManager& GetInstance();
    Hooks hooks;

    engine::Event<> StartGameEvent;
    engine::Event<> LeaveGameEvent;
    engine::Event<int> LevelPassEvent;
    engine::Event<int> EnterLevelEvent;
    engine::Event<> ReviveEvent;
    /// A started level could not be loaded (the stage logged why); the flow is idle again.
    engine::Event<int> StartFailedEvent;
    int reviveCount = 0;

    /// Takes the stage's snake and listens for its creation and death; adds the dump section.
    void Init();
    void OnSnakeInited(Snake* snake);
    void OnSnakeDied();
    /// Starts level `id` (ignored for the level already played or while one is loading).
    void StartGame(int id);
    /// The launch without a start screen: the given level, else the profile's current one, with the
    /// snake's record set from the skills as Play sets it (no energy is spent).
    void StartAtLaunch(std::optional<int> level);
    void OnGameStart(int id);
    /// The load's completion: sets the level up and holds time at 0 until the mask has closed.
    void OnLevelLoaded(int id, LevelBase* level);
    void EnterLevel();
    /// The reward total changed: shows the gate once it reaches the level's target.
    void CheckLevelPass(int total);
    /// The head touched the gate.
    void LevelPass();
    void LevelPassTest() { LevelPass(); }
    void LevelFail();
    void ReviveGame();
    int GetViveCount() const { return reviveCount; }
    void AddViveCount() { ++reviveCount; }
    void LeaveGame();
    void PauseLevel();
    void ResumeLevel();
    int GetCurrentLevelId() const;
    LevelBase* GetLevelInfo() const;
    int GetPassRewardCount() const { return _passRewardCount; }
    /// The start screen's fallback when its level cannot be started: gives back the energy the
    /// press spent, so the player can try again (or play another level) at no cost.
    void StartNextLevel(int spentVigor);

    PlayState GetState() const { return _state; }
    static const char* StateName(PlayState state);
    nlohmann::json DumpState() const;

private:
    Snake* CurrentSnake();
    /// Subscribes (true) or unsubscribes (false) `CheckLevelPass` to the reward total.
    void ListenRewards(bool on);

    int _currentLevelId = -1;
    engine::Ref<LevelBase> _currentLevel;
    int _passRewardCount = 0;
    engine::Ref<Snake> _snake;
    PlayState _state = PlayState::Idle;
    bool _inited = false;
};
