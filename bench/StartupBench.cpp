// Startup cost, each as a whole process from exec to the end of its first frame and side by
// side with its baseline in the same iteration:
// - headless, with the full object-pool pre-warm, against the same binary's `--version` (which
//   loads the same libraries and exits at once). Target: at most 2.5 times the baseline.
// - windowed (needs a display, e.g. under xvfb-run), against a bare SDL window with a GL 3.3
//   context, one clear and one swap. Target: at most the baseline + 100 ms.
// Both report the game's peak memory (its own high-water mark, read at its exit).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::vector<std::string> args;

    std::vector<char*> Argv() {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return argv;
    }
};

Command Game(bool headless) {
    Command c{{LOOPSNAKE_BENCH_BINARY, "--frames", "1", "--no-debug", "--data-dir",
               "/tmp/loopsnake-bench-startup"}};
    if (headless) c.args.insert(c.args.begin() + 1, "--headless");
    return c;
}

// Wall time of one run of `command`, or nullopt when it cannot start or fails.
std::optional<double> TimeRun(Command command) {
    auto argv = command.Argv();
    const auto start = std::chrono::steady_clock::now();
    // The output (`--version` prints a line) would mix into the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long HighWaterKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The peak resident memory of one run of `command` in kB, or -1. The rusage of `wait4` cannot
// give it: on Linux a child's maximum RSS carries over its parent's high-water mark through fork
// and exec, so it reports the bench process. The child is traced only to stop it at its exit,
// while its memory still exists, and its own VmHWM is read there.
long PeakKb(Command command) {
    auto argv = command.Argv();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    bool first = true;
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int signal = WSTOPSIG(status);
        if (first) {
            // Stopped at the exec: ask for a stop at the exit as well.
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            first = false;
            signal = 0;
        } else if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
            peak = HighWaterKb(pid);
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : -1;
}

// Runs the baseline and the game alternately; reports both medians and the peak memory.
void RunSideBySide(benchmark::State& state, const Command& baseline, const Command& game) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::vector<double> base, start;
    for (auto _ : state) {
        auto b = TimeRun(baseline);
        auto g = TimeRun(game);
        if (!b || !g) {
            state.SkipWithError(!b ? "the baseline did not run" : "the game exited with an error");
            return;
        }
        base.push_back(*b);
        start.push_back(*g);
        state.SetIterationTime(*g);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty()      ? 0.0
               : v.size() % 2 ? v[v.size() / 2]
                              : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    };
    const double b = median(base), g = median(start);
    state.counters["baseline_ms"] = 1000.0 * b;
    state.counters["game_ms"] = 1000.0 * g;
    state.counters["game_per_baseline"] = b > 0 ? g / b : 0;
    state.counters["game_minus_baseline_ms"] = 1000.0 * (g - b);
    const long peak = PeakKb(game);
    if (peak > 0) state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    RunSideBySide(state, Command{{LOOPSNAKE_BENCH_BINARY, "--version"}}, Game(true));
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_StartupWindowed(benchmark::State& state) {
    if (const char* display = std::getenv("DISPLAY"); !display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    RunSideBySide(state, Command{{LOOPSNAKE_BENCH_BARE_WINDOW}}, Game(false));
}
BENCHMARK(BM_StartupWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
