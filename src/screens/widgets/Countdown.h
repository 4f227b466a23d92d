#pragma once
#include <functional>

/// A countdown the owner drives once a frame with `Update`: `method` at the end of each run,
/// `updateMethod` on every tick, and `perMethod` once per run when the elapsed share passes
/// `targetPer`. Runs once or repeats.
class Countdown {
public:
    using Callback = std::function<void()>;

    /// Stopped and over until started.
    explicit Countdown(float maxTime, Callback method = {}, Callback updateMethod = {},
                       float targetPer = 0.0f, Callback perMethod = {});

    void Start(bool isOnce);
    void Start(float newMaxTime, bool isOnce);
    /// Runs `method` first, then starts.
    void StartImmediate(bool isOnce);
    /// A new run from `maxTime` without changing the mode.
    void StartNextLoop();
    void Stop() { nowTime = -1.0f; }
    /// Advances by the game frame time.
    void Update();
    /// Advances by `deltaTime` seconds.
    void Update(float deltaTime);

    /// Elapsed share of the run, 0..1.
    float NowPer() const;
    bool IsOver() const { return _isOver; }
    float MaxTime() const { return maxTime; }
    float NowTime() const { return nowTime; }

    float maxTime;
    /// Seconds left; -1 when stopped.
    float nowTime = -1.0f;
    bool isOnce = true;
    float targetPer = 0.0f;
    Callback method;
    Callback updateMethod;
    Callback perMethod;

private:
    bool _isOver = true;
    bool _perDone = false;
};
