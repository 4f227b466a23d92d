#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Coroutine.h"

namespace engine {

class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Async, Routine };
    Kind kind = Kind::None;
    long frame = 0;      ///< frame in which the wait began
    double until = 0.0;  ///< Seconds: game time; SecondsRealtime: unscaled time
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t routine = 0;  ///< awaited routine id
};

/// A routine: a C++20 coroutine run by the frame loop (`co_await NextFrame{}`, `WaitForSeconds{1}`,
/// ...). Make one by calling a coroutine function and hand it to `Component::StartCoroutine`;
/// arguments should be taken by value, since the routine outlives the call.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Releases the coroutine to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(_handle); }

    /// Awaiting a routine inside another starts it (same owner) and waits until it finishes.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

/// A handle to a started routine, for stopping it or waiting for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t id() const { return _id; }
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return _id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::uint64_t _id = 0;
};

namespace detail {
/// Base of the simple awaitables: fill in the wait and suspend.
template <typename Derived>
struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { static_cast<Derived*>(this)->Fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
long CurrentFrame();
double CurrentGameTime();
double CurrentUnscaledTime();
}  // namespace detail

/// Resumes in the next frame, after Update.
struct NextFrame : detail::WaitAwaitable<NextFrame> {
    void Fill(RoutineWait& w) const;
};
/// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitAwaitable<WaitForEndOfFrame> {
    void Fill(RoutineWait& w) const;
};
/// Resumes after `seconds` of game time (stalls while the time scale is 0).
struct WaitForSeconds : detail::WaitAwaitable<WaitForSeconds> {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void Fill(RoutineWait& w) const;
};
/// Resumes after `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaitable<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void Fill(RoutineWait& w) const;
};
/// Resumes in the first frame (after Update) in which the condition holds.
struct WaitUntil : detail::WaitAwaitable<WaitUntil> {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void Fill(RoutineWait& w) const;
};
/// Resumes once the asynchronous operation is done.
struct WaitFor : detail::WaitAwaitable<WaitFor> {
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void Fill(RoutineWait& w) const;
};

}  // namespace engine
