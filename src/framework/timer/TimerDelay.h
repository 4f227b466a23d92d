#pragma once
#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace NorkCore {

/// Waits a given time on one of the `Timer` channels, then calls its callback once. The callback
/// runs on the first tick at which the remaining time is already used up, so one tick after the
/// tick that brought it to zero. Destroying a running delay stops it (its owner is gone); call
/// `Detach()` to let a started delay run on by itself.
class TimerDelay {
public:
    using Callback = std::function<void()>;
    using ParamList = std::vector<std::any>;

    /// A stopped delay of max(0, delayTime) seconds on the per-frame (useUpdate) or fixed-step channel.
    TimerDelay(float delayTime, Callback callback, bool useUpdate = true, ParamList params = {});
    ~TimerDelay();
    TimerDelay(TimerDelay&&) noexcept = default;
    TimerDelay& operator=(TimerDelay&& other) noexcept;
    TimerDelay(const TimerDelay&) = delete;
    TimerDelay& operator=(const TimerDelay&) = delete;

    /// Starts counting the full delay; does nothing while already started.
    void StartDelay();
    /// Stops counting and unsubscribes from the channel.
    void Stop();
    /// Stops, then replaces the delay, callback and params; the channel stays, nothing restarts.
    void Reset(float delayTime, Callback callback, ParamList params = {});
    /// Calls the callback now (when set) without changing any state.
    void Exec() const;
    /// Gives up this handle; a running delay keeps ticking and fires (or runs forever) on its own.
    void Detach();

    float DelayTime() const;
    const ParamList& Params() const;
    float LeftTime() const;
    bool IsStart() const;
    bool UsesUpdate() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace NorkCore
