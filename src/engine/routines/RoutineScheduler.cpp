#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {
// Ids of the routines being resumed, innermost last; a routine awaited from inside another gets
// the outer routine's owner.
thread_local std::vector<std::uint64_t> t_running;
bool t_inEndPhase = false;
}  // namespace

namespace detail {
long CurrentFrame() {
    return Context::Current().time().frameCount;
}
double CurrentGameTime() {
    return Context::Current().time().time;
}
double CurrentUnscaledTime() {
    return Context::Current().time().unscaledTime;
}
}  // namespace detail

void NextFrame::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = detail::CurrentFrame();
}
void WaitForEndOfFrame::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::EndOfFrame;
    // Waiting for the end of frame from inside the end-of-frame pass means the next frame's end.
    w.frame = detail::CurrentFrame() + (t_inEndPhase ? 1 : 0);
}
// The deadline is fixed here: a wait of 0.5 begun at game time 2.0 stores 2.5. A zero or negative
// delay still costs a frame, because IsDue rejects the frame in which the wait began.
void WaitForSeconds::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Seconds;
    w.frame = detail::CurrentFrame();
    w.until = detail::CurrentGameTime() + seconds;
}
void WaitForSecondsRealtime::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::SecondsRealtime;
    w.frame = detail::CurrentFrame();
    w.until = detail::CurrentUnscaledTime() + seconds;
}
void WaitUntil::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Until;
    w.frame = detail::CurrentFrame();
    w.condition = condition;
}
void WaitFor::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Async;
    w.frame = detail::CurrentFrame();
    w.operation = operation;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    auto& s = RoutineScheduler::Current();
    Component* owner = nullptr;
    // The innermost running id is the routine doing the await, so the child inherits its owner and
    // is stopped along with it.
    if (!t_running.empty()) {
        if (auto* e = s.FindEntry(t_running.back())) owner = e->owner;
    }
    RoutineHandle child = s.Start(owner, std::move(*this));
    // Start has already run the child to its first suspension. If it ended there, returning false
    // resumes the awaiting routine at once; a recorded wait would have nobody left to end it.
    if (!child.IsRunning()) return false;
    awaiting.promise().wait = {};
    awaiting.promise().wait.kind = RoutineWait::Kind::Routine;
    awaiting.promise().wait.routine = child.id();
    return true;
}

bool RoutineHandle::IsRunning() const {
    return _id != 0 && Context::HasCurrent() && RoutineScheduler::Current().IsRunning(_id);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    awaiting.promise().wait = {};
    awaiting.promise().wait.kind = RoutineWait::Kind::Routine;
    awaiting.promise().wait.routine = _id;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) {
        // A coroutine may be destroyed only while suspended, so one that is still executing is
        // left alone.
        if (e.handle && !e.running) e.handle.destroy();
        e.handle = {};
    }
}

RoutineScheduler& RoutineScheduler::Current() {
    return Context::Current().routines();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    for (auto& e : _entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& e : _entries) {
        if (e.id == id) return !e.stopped && e.handle;
    }
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const Entry& e) { return !e.stopped && e.handle; }));
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    Entry e;
    const std::uint64_t id = _nextId++;
    e.id = id;
    e.handle = routine.Release();
    e.owner = owner;
    e.ownerRef = owner;
    if (owner) owner->_ownsRoutines = true;
    _entries.push_back(std::move(e));
    RunEntry(_entries.size() - 1);
    return RoutineHandle(id);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& e : _entries) {
        if (e.id != handle.id() || e.stopped) continue;
        e.stopped = true;
        // A routine that is executing is only marked here; RunEntry destroys it when control comes
        // back.
        if (!e.running && e.handle) {
            auto h = e.handle;
            e.handle = {};
            h.destroy();
        }
    }
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Deactivating a tree asks this of every component in it; most never started a routine.
    if (!owner || !owner->_ownsRoutines || !Context::HasCurrent()) return;
    auto& s = Current();
    std::vector<Routine::Handle> dead;
    for (auto& e : s._entries) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            dead.push_back(e.handle);
            e.handle = {};
        }
    }
    owner->_ownsRoutines = false;
    // Destroy after the walk: a routine's locals may stop further routines as they go.
    for (auto h : dead) h.destroy();
}

void RoutineScheduler::RunEntry(std::size_t index) {
    std::uint64_t id = _entries[index].id;
    Routine::Handle h = _entries[index].handle;
    if (!h || _entries[index].stopped) return;
    _entries[index].running = true;
    t_running.push_back(id);
    ++_depth;
    h.resume();
    --_depth;
    t_running.pop_back();
    // Looked up again by id, since routines started during the resume may have reallocated the
    // vector. The entry still exists because Collect does nothing while _depth is above zero.
    Entry* e = FindEntry(id);
    e->running = false;
    // A routine stopped during its own run counts as finished at its next suspension, even if its
    // body has code left.
    bool finished = h.done() || e->stopped;
    if (!finished) return;
    // An escaped exception ends in the log. It is not passed on to waiting routines, which resume
    // as after a normal end.
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("routine failed: {}", ex.what());
        } catch (...) {
            Log::Error("routine failed with an unknown error");
        }
    }
    e->stopped = true;
    // Cleared before destroy, so destructors of the routine's locals that call back into the
    // scheduler find no live handle.
    e->handle = {};
    h.destroy();
    // Routines waiting on this one go on at once.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& w = _entries[i];
        if (w.handle && !w.stopped && !w.running &&
            w.handle.promise().wait.kind == RoutineWait::Kind::Routine &&
            w.handle.promise().wait.routine == id) {
            RunEntry(i);
        }
    }
}

bool RoutineScheduler::IsDue(const RoutineWait& w, bool endOfFrame) const {
    const TimeState& t = Context::Current().time();
    using K = RoutineWait::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame && w.frame <= t.frameCount;
    // A wait begun in frame 10 is first considered in frame 11, so a routine cannot spin through
    // several waits within one frame.
    if (w.frame >= t.frameCount) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::Seconds:
            // The small tolerance lets a clock that lands a rounding error short of the deadline
            // count as having reached it.
            return t.time + 1e-9 >= w.until;
        case K::SecondsRealtime:
            return t.unscaledTime + 1e-9 >= w.until;
        case K::Until:
            return !w.condition || w.condition();
        case K::Async:
            return !w.operation || w.operation->isDone();
        case K::EndOfFrame:
        case K::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // The count is taken up front: routines started during the pass have already run to their
    // first suspension and are not visited again.
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (!e.handle || e.stopped || e.running) continue;
        // An owner was given but its reference has since gone empty, so the routine is stopped
        // instead of resumed.
        if (e.owner && !e.ownerRef) {
            Stop(RoutineHandle(e.id));
            continue;
        }
        if (IsDue(e.handle.promise().wait, false)) RunEntry(i);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    t_inEndPhase = true;
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (!e.handle || e.stopped || e.running) continue;
        if (IsDue(e.handle.promise().wait, true)) RunEntry(i);
    }
    t_inEndPhase = false;
    Collect();
}

void RoutineScheduler::Collect() {
    // Erasing shifts later entries, which would break the indices held by the calls further up the
    // stack.
    if (_depth > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.handle && !e.running; });
}

}  // namespace engine
