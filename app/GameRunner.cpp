#include "GameRunner.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "GameBoot.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/core/StateDump.h"
#include "engine/log/Log.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace loopsnake {
namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 10.0;
/// A script that ends the run itself still stops at some point: after about eleven days.
constexpr long kLongestScriptedFrames = 60L * 1'000'000;

/// CPU time of the calling thread, in milliseconds: the frame's own work, without the waits for
/// the driver's other threads and the GPU that wall time includes.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// "mean M ms, median M ms, p95 M ms, p99 M ms, worst M ms" of `ms`, which it sorts.
std::string Spread(std::vector<double>& ms) {
    double sum = 0;
    for (double v : ms) sum += v;
    std::sort(ms.begin(), ms.end());
    auto at = [&](std::size_t percent) { return ms[std::min(ms.size() - 1, ms.size() * percent / 100)]; };
    return fmt::format("mean {:.2f} ms, median {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms, worst {:.2f} ms",
                       sum / static_cast<double>(ms.size()), at(50), at(95), at(99), ms.back());
}
}  // namespace

GameRunner::GameRunner(GameOptions options) : _options(std::move(options)) {}

// Defined here because the header only forward-declares engine::Context, and unique_ptr needs the
// complete type to delete it.
GameRunner::~GameRunner() = default;

long GameRunner::FrameLimit() const {
    if (_options.frames) return *_options.frames;
    // A recording ends with its quit; it runs to that frame however long it is.
    if (!_options.seconds && _script &&
        std::any_of(_script->actions.begin(), _script->actions.end(),
                    [](const ScriptAction& a) { return a.action == "quit"; }))
        return kLongestScriptedFrames;
    double s = _options.seconds.value_or(kDefaultHeadlessSeconds);
    return static_cast<long>(std::llround(s / kHeadlessFrame));
}

bool GameRunner::Setup(std::string& error) {
    // With the dump on stdout, log lines must not mix into the JSON.
    engine::Log::SetQuiet(_options.dumpFile == "-");
    engine::Log::SetEnabled(_options.debug.value_or(true));
    engine::Log::SetProblemsShownWhenOff(!_options.debug.value_or(true));

    if (!_options.scriptFile.empty()) {
        auto loaded = LoadScript(_options.scriptFile);
        if (auto* e = std::get_if<std::string>(&loaded)) {
            error = *e;
            return false;
        }
        _script = std::get<Script>(std::move(loaded));
    }

    _context = std::make_unique<engine::Context>();
    _context->SetHeadless(!WantsWindow());
    if (_options.seed) engine::Random::InitState(*_options.seed);
    if (!BootGame(*_context, _options, error)) return false;
    if (!_options.recordFile.empty())
        _recorder = std::make_unique<SessionRecorder>(*_context, RecordingHeader());
    return true;
}

std::vector<std::string> GameRunner::RecordingHeader() const {
    std::string args;
    if (_options.seed) args += fmt::format(" --seed {}", *_options.seed);
    if (_options.level) args += fmt::format(" --level {}", *_options.level);
    if (_options.channel != "m4399") args += " --channel " + _options.channel;
    args += fmt::format(" --size {}x{}", _options.width, _options.height);
    return {"loopsnake session recording", "replay: loopsnake --script FILE" + args,
            "from the profile the session started with (a copy of its --data-dir)"};
}

// Handles quit and dump itself and looks up other actions by name in the ScriptActions service. An
// unhandled or refused action only logs a warning; the run goes on.
void GameRunner::RunAction(const ScriptAction& a, bool& quit) {
    auto& ctx = *_context;
    if (a.action == "quit") {
        quit = true;
        return;
    }
    if (a.action == "dump") {
        nlohmann::json d = ctx.Service<engine::StateDump>().Capture();
        d["label"] = a.args.empty() ? fmt::format("line {}", a.line) : a.args[0];
        _dumps.push_back(std::move(d));
        return;
    }
    const auto* handler = ctx.Service<engine::ScriptActions>().Find(a.action);
    if (!handler) {
        engine::Log::Warning("{}:{}: '{}' has no receiver yet; unhandled", _script->file, a.line, a.action);
        return;
    }
    std::string refused = (*handler)(a.args);
    if (!refused.empty())
        engine::Log::Warning("{}:{}: {} refused: {}", _script->file, a.line, a.action, refused);
}

void GameRunner::RunActionsDue(double now, std::size_t& next, bool& quit) {
    if (_frameObserver && _context->time().frameCount > 0) _frameObserver(*_context);
    if (!_script) return;
    while (next < _script->actions.size() && _script->actions[next].time <= now + 1e-9 && !quit) {
        RunAction(_script->actions[next], quit);
        ++next;
    }
}

bool GameRunner::WriteDump(std::string& error) {
    if (_options.dumpFile.empty()) return true;
    nlohmann::json d = _context->Service<engine::StateDump>().Capture();
    if (!_dumps.empty()) d["dumps"] = _dumps;
    // Log lines, labels and profile texts may hold bytes that are not UTF-8; they are written
    // replaced rather than failing the whole dump.
    std::string text = d.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (_options.dumpFile == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream f(_options.dumpFile, std::ios::binary | std::ios::trunc);
    if (!f || !(f << text) || !f.flush()) {
        error = fmt::format("{}: cannot write the dump", _options.dumpFile);
        return false;
    }
    return true;
}

bool GameRunner::WantsWindow() const {
    if (_options.headless || _options.validateData) return false;
    return engine::MainLoop::HasDisplay();
}

void GameRunner::RunHeadless(std::size_t& next, bool& quit) {
    auto& ctx = *_context;
    const long limit = FrameLimit();
    while (!quit && !ctx.quitRequested() && ctx.time().frameCount < limit) {
        ctx.Step(kHeadlessFrame);
        RunActionsDue(ctx.time().unscaledTime, next, quit);
    }
}

bool GameRunner::WindowedFrame() {
    using Clock = std::chrono::steady_clock;
    auto& ctx = *_context;
    // In a window the run lasts as long as asked, or until the window closes.
    const double seconds = _options.frames ? -1.0 : _options.seconds.value_or(-1.0);
    const long frames = _options.frames.value_or(-1);
    if (_quit || ctx.quitRequested()) return false;
    if (frames >= 0 && ctx.time().frameCount >= frames) return false;
    if (seconds >= 0 && ctx.time().unscaledTime >= seconds - 1e-9) return false;
    auto now = Clock::now();
    const double cpu = _options.frameTimes ? ThreadCpuMs() : 0.0;
    // A seeded run steps exact frames in a window too, so a script plays out the same way.
    ctx.Step(_options.seed ? kHeadlessFrame : std::chrono::duration<double>(now - _lastFrame).count());
    _lastFrame = now;
    if (_options.frameTimes) {
        // The first step ends with the first swap: the moment the game is first on screen. Wall
        // time since the Unix epoch, so a launcher can set it against its own clock (the page's
        // is Date.now(), comparable with performance.timeOrigin).
        if (_frameMs.empty())
            _firstFrameUnixMs =
                std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
        _frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        _frameCpuMs.push_back(ThreadCpuMs() - cpu);
        const engine::Renderer* renderer = engine::Renderer::Get();
        _frameDrawCalls.push_back(renderer ? renderer->stats().drawCalls : 0);
        _frameMeshes.push_back(renderer ? renderer->stats().meshes : 0);
    }
    RunActionsDue(ctx.time().unscaledTime, _nextAction, _quit);
    // Without vsync the loop paces itself to the target frame rate (the browser paces its own).
    int fps = engine::Time::targetFrameRate();
    if (!engine::MainLoop::kReturnsEarly && engine::Time::vSyncCount() == 0 && fps > 0) {
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    return true;
}

void GameRunner::PrintFrameTimes() const {
    if (!_options.frameTimes) return;
    if (!_frameMs.empty()) std::printf("first frame presented at %.1f ms Unix time\n", _firstFrameUnixMs);
    // The first second uploads every mesh and texture once; the readout is about play.
    constexpr std::size_t kWarmUp = 60;
    if (_frameMs.size() <= kWarmUp) {
        std::printf("frame time: too few windowed frames (%zu)\n", _frameMs.size());
        return;
    }
    std::vector<double> wall(_frameMs.begin() + kWarmUp, _frameMs.end());
    std::vector<double> cpu(_frameCpuMs.begin() + kWarmUp, _frameCpuMs.end());
    std::printf("frame time (each frame's step, after the first %zu frames): %zu frames\n", kWarmUp,
                wall.size());
    std::printf("  wall, including waits for the driver: %s\n", Spread(wall).c_str());
    std::printf("  main-thread CPU: %s\n", Spread(cpu).c_str());
    auto counts = [&](const std::vector<int>& all) {
        std::vector<int> v(all.begin() + kWarmUp, all.end());
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (int c : v) sum += c;
        return fmt::format("mean {:.1f}, median {}, worst {}", sum / static_cast<double>(v.size()),
                           v[v.size() / 2], v.back());
    };
    std::printf("  the scene's draw calls (the UI's apart): %s\n", counts(_frameDrawCalls).c_str());
    std::printf("  meshes drawn: %s\n", counts(_frameMeshes).c_str());
}

void GameRunner::TakeFinalScreenshot() {
    if (_options.screenshotFile.empty()) return;
    engine::Window* w = engine::Window::Get();
    if (!w) {
        engine::Log::Warning("--screenshot {}: screenshots need a window (the run is headless)",
                             _options.screenshotFile);
        return;
    }
    w->RequestScreenshot(_options.screenshotFile, [this](const std::string& err) {
        if (!err.empty()) _screenshotError = err;
    });
    // One more frame gives the request a chance to be served. No script actions run after it, and
    // a dump shows the state after this extra frame.
    _context->Step(1.0 / 60.0);
}

int GameRunner::Run() {
    std::string error;
    if (!Setup(error)) {
        std::fprintf(stderr, "loopsnake: %s\n", error.c_str());
        return 1;
    }
    RunActionsDue(0.0, _nextAction, _quit);
    if (_context->headless()) {
        RunHeadless(_nextAction, _quit);
        return Finish();
    }
    _lastFrame = std::chrono::steady_clock::now();
    return engine::MainLoop::Run([this] { return WindowedFrame(); }, [this] { return Finish(); });
}

int GameRunner::Finish() {
    std::string error;
    auto& ctx = *_context;
    TakeFinalScreenshot();
    if (_recorder && !_recorder->Write(_options.recordFile, error)) {
        std::fprintf(stderr, "loopsnake: %s\n", error.c_str());
        return 1;
    }
    PrintFrameTimes();
    ctx.NotifyQuit();
    if (!_screenshotError.empty()) {
        std::fprintf(stderr, "loopsnake: %s: %s\n", _options.screenshotFile.c_str(),
                     _screenshotError.c_str());
        return 1;
    }
    if (!WriteDump(error)) {
        std::fprintf(stderr, "loopsnake: %s\n", error.c_str());
        return 1;
    }
    // A level that could not be loaded left the game idle: a headless run has failed.
    if (const std::string& failed = StageManager::GetInstance().LastLoadError();
        ctx.headless() && !failed.empty()) {
        std::fprintf(stderr, "loopsnake: %s\n", failed.c_str());
        return 1;
    }
    return 0;
}

}  // namespace loopsnake
