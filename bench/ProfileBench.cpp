#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/SystemClock.h"
#include "profile/ProfileStore.h"

namespace {

// A private directory under the system temp dir, removed at the end.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ls-profile-bench-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

PlayerData SampleProfile(ProfileStore& store) {
    PlayerData data = store.NewProfile();
    data.Coin = 123456;
    data.GameLevel = 42;
    data.lastSignDay = data.vigorLastTime;
    return data;
}

// One full save: temporary written and fsynced, backup linked, renamed, directory fsynced.
void BM_ProfileSave(benchmark::State& state) {
    BenchDir dir;
    ProfileStore store(engine::PosixFileSystem::Shared(), dir.path, engine::SystemClock::Shared());
    PlayerData data = SampleProfile(store);
    for (auto _ : state) {
        ++data.Coin;
        benchmark::DoNotOptimize(store.Save(data));
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

// One load of a saved profile: read, parse, validate every key.
void BM_ProfileLoad(benchmark::State& state) {
    BenchDir dir;
    ProfileStore store(engine::PosixFileSystem::Shared(), dir.path, engine::SystemClock::Shared());
    store.Save(SampleProfile(store));
    const ProfileLimits limits;
    for (auto _ : state) benchmark::DoNotOptimize(store.Load(limits));
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
