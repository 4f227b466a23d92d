#pragma once
#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

/// Runs the context's routines: each frame after Update (next-frame, seconds, conditions, async
/// requests, awaited routines) and again after rendering (end of frame). Routines resume in the
/// order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    /// Starts a routine and runs it to its first suspension. `owner` may be null (the routine then
    /// lives until it finishes or is stopped by handle).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    /// Stops every routine of this owner (no-op when no context exists any more).
    static void StopAllOwnedBy(const Component* owner);

    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const;

    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    friend class Routine;
    friend class RoutineHandle;

    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        Ref<Component> ownerRef;
        bool stopped = false;
        bool running = false;
    };

    Entry* FindEntry(std::uint64_t id);
    void RunEntry(std::size_t index);
    bool IsDue(const RoutineWait& w, bool endOfFrame) const;
    void Collect();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::uint64_t _startingId = 0;
    const Component* _startingOwner = nullptr;
    int _depth = 0;
};

}  // namespace engine
