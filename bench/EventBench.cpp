// Raising an event as the game does (member-function handlers, no change during the raise),
// against the same raise over a copy of the handler list made per raise, which is what a
// snapshot cost before the list was shared with the raise.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/events/Event.h"

namespace {

struct Counter {
    int hits = 0;
    void OnHit(int v) { hits += v; }
};

void BM_EventRaiseShared(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    engine::Event<int> e;
    for (auto& c : counters) e += {&c, &Counter::OnHit};
    for (auto _ : state) e.Invoke(1);
    benchmark::DoNotOptimize(counters.front().hits);
}
BENCHMARK(BM_EventRaiseShared)->Arg(1)->Arg(8)->Arg(64);

void BM_EventRaiseCopyPerRaise(benchmark::State& state) {
    using Handler = engine::Delegate<void(int)>;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<Handler> handlers;
    for (auto& c : counters) handlers.emplace_back(&c, &Counter::OnHit);
    for (auto _ : state) {
        const std::vector<Handler> snapshot = handlers;
        for (const auto& h : snapshot) h(1);
    }
    benchmark::DoNotOptimize(counters.front().hits);
}
BENCHMARK(BM_EventRaiseCopyPerRaise)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
