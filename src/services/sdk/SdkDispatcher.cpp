/*
 * Keeps delayed callbacks and runs them from a frame hook that the constructor registers.
 */
#include "services/sdk/SdkDispatcher.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace {
/// After the components' Update and the framework timer's per-frame channel.
constexpr int kHookOrder = 50;
}  // namespace

SdkDispatcher::SdkDispatcher() {
    engine::Context& context = engine::Context::Current();
    // The queue is looked up on each run, so the hook does nothing when the context has no such
    // service.
    context.AddFrameHook(engine::FramePhase::Update, kHookOrder, [&context] {
        if (auto* self = context.FindService<SdkDispatcher>()) self->Deliver();
    });
}

SdkDispatcher& SdkDispatcher::Instance() {
    return engine::Context::Current().Service<SdkDispatcher>();
}

void SdkDispatcher::Post(double seconds, std::function<void()> fn) {
    const double now = engine::Context::Current().time().unscaledTime;
    // A negative delay counts as zero.
    _queue.push_back({now + std::max(0.0, seconds), _sequence++, std::move(fn)});
}

void SdkDispatcher::Deliver() {
    const double now = engine::Context::Current().time().unscaledTime;
    const std::uint64_t frameStart = _sequence;
    std::vector<Item> due;
    // Due items leave _queue before they run, because a callback may post again and grow it.
    auto split = std::stable_partition(_queue.begin(), _queue.end(), [&](const Item& item) {
        return !(item.due <= now && item.sequence < frameStart);
    });
    std::move(split, _queue.end(), std::back_inserter(due));
    _queue.erase(split, _queue.end());
    // Due time comes first: posted at 1.0 with delay 0.5 (due 1.5) runs after posted at 1.2 with
    // delay 0.1 (due 1.3).
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Item& item : due) item.fn();
}
