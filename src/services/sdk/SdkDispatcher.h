#pragma once
#include <cstdint>
#include <functional>
#include <vector>

/// The main-thread queue of the in-program SDKs: what an SDK reports is posted here with a delay
/// and delivered in a later frame, after the components' Update, on real (unscaled) time, so
/// reports go on arriving while the game is paused (the revive offer runs at time scale 0).
/// Reports due in the same frame arrive in the order they were posted.
class SdkDispatcher {
public:
    SdkDispatcher();
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    /// The current context's queue (made, with its frame hook, on first use).
    static SdkDispatcher& Instance();

    /// Delivers `fn` once `seconds` of real time have passed; never inside the call that posts it
    /// (one posted while reports are delivered waits for the next frame).
    void Post(double seconds, std::function<void()> fn);
    /// Reports waiting to be delivered.
    std::size_t Pending() const { return _queue.size(); }

private:
    struct Item {
        double due;
        std::uint64_t sequence;
        std::function<void()> fn;
    };
    void Deliver();

    std::vector<Item> _queue;
    std::uint64_t _sequence = 0;
};
