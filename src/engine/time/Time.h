#pragma once

namespace engine {

/// The clocks of the frame loop. Game time advances by the real frame time times `timeScale`;
/// unscaled time by the real frame time; fixed steps of `fixedDeltaTime` are taken from game time.
struct TimeState {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    /// A real frame longer than this is cut down, so a stall does not run a burst of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double fixedAccumulator = 0.0;
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

/// Read access to the current context's clocks, with the engine's meanings: inside a fixed step
/// `deltaTime()` is the fixed step and `time()` the fixed time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeScale();
    /// Sets the time scale (clamped to be non-negative).
    static void SetTimeScale(float scale);
    static long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static TimeState& State();
};

}  // namespace engine
