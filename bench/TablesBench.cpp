// Loading all the shipped data tables, against only reading the same files into memory.
// Targets: a full load within 20 ms and within 4 times the bare read; the game's own load path
// (through the resources' path checks) within 3 times the bare read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "tables/ModelManager.h"

namespace {

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env) {
        return std::filesystem::path(env) / "assets";
    }
    return Tables::ModelManager::DefaultAssetsDir();
}

std::size_t ReadAllFiles(const std::filesystem::path& assets) {
    std::size_t bytes = 0;
    for (const auto& name : Tables::ModelManager::fileList()) {
        auto text = Tables::ModelManager::ReadAssetText(assets, Tables::ModelManager::ResourcePath(name));
        bytes += text ? text->size() : 0;
        benchmark::DoNotOptimize(text);
    }
    return bytes;
}

bool LoadAllTables(const std::filesystem::path& assets) {
    Tables::ModelManager manager;
    manager.SetAssetsDir(assets);
    auto err = manager.InitSystemData();
    benchmark::DoNotOptimize(manager);
    return !err.has_value();
}

void BM_TablesReadFilesOnly(benchmark::State& state) {
    const auto assets = AssetsDir();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ReadAllFiles(assets);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_TablesReadFilesOnly)->Unit(benchmark::kMillisecond);

void BM_TablesLoadAll(benchmark::State& state) {
    const auto assets = AssetsDir();
    for (auto _ : state) {
        if (!LoadAllTables(assets)) {
            state.SkipWithError("the shipped tables do not load; set LOOPSNAKE_SOURCE_DIR");
            return;
        }
    }
}
BENCHMARK(BM_TablesLoadAll)->Unit(benchmark::kMillisecond);

// Both in one iteration, so the ratio compares runs under the same conditions (cache, clock).
void BM_TablesLoadVersusRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto assets = AssetsDir();
    double readSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ReadAllFiles(assets);
        const auto t1 = Clock::now();
        if (!LoadAllTables(assets)) {
            state.SkipWithError("the shipped tables do not load; set LOOPSNAKE_SOURCE_DIR");
            return;
        }
        const auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000.0 * readSeconds / n;
    state.counters["load_ms"] = 1000.0 * loadSeconds / n;
    state.counters["load_per_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
}
BENCHMARK(BM_TablesLoadVersusRead)->Unit(benchmark::kMillisecond);

// The path the game takes at boot: every table through `Resources::LoadText` (the resource path's
// checks, the extension probe, the read), then parsed; beside it, in the same iteration, the bare
// read of the same bytes.
void BM_TablesGamePath(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto assets = AssetsDir();
    engine::Log::SetEnabled(false);
    engine::Context ctx;
    const auto previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets);
    double readSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ReadAllFiles(assets);
        const auto t1 = Clock::now();
        Tables::ModelManager manager;
        manager.SetTextSource(
            [](const std::string& path, std::string&) { return engine::Resources::LoadText(path); });
        if (manager.InitSystemData()) {
            state.SkipWithError("the shipped tables do not load; set LOOPSNAKE_SOURCE_DIR");
            break;
        }
        benchmark::DoNotOptimize(manager);
        const auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    engine::Resources::SetRoot(previousRoot);
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000.0 * readSeconds / n;
    state.counters["load_ms"] = 1000.0 * loadSeconds / n;
    state.counters["load_per_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
}
BENCHMARK(BM_TablesGamePath)->Unit(benchmark::kMillisecond);

}  // namespace
