#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "Script.h"
#include "SessionRecorder.h"

namespace engine {
class Context;
}

namespace loopsnake {

/// Runs one session of the game as the command line asked: builds the context, boots the game,
/// steps frames (exactly 1/60 s each when headless), carries out the script, writes the dump.
class GameRunner {
public:
    explicit GameRunner(GameOptions options);
    ~GameRunner();

    /// Runs to the end; returns the process exit code. Errors are printed as one line to stderr.
    int Run();
    /// Called after every frame with the run's context, as its script actions are: a test feeds
    /// the input there as a player's devices would.
    void SetFrameObserver(std::function<void(engine::Context&)> observer) {
        _frameObserver = std::move(observer);
    }

private:
    bool Setup(std::string& error);
    void RunActionsDue(double now, std::size_t& next, bool& quit);
    void RunAction(const ScriptAction& a, bool& quit);
    bool WriteDump(std::string& error);
    long FrameLimit() const;
    bool WantsWindow() const;
    void RunHeadless(std::size_t& next, bool& quit);
    /// One windowed frame; false when the run is over.
    bool WindowedFrame();
    /// What follows the last frame: screenshot, recording, dump; the exit code.
    int Finish();
    void TakeFinalScreenshot();
    std::vector<std::string> RecordingHeader() const;
    void PrintFrameTimes() const;

    GameOptions _options;
    std::unique_ptr<engine::Context> _context;
    std::optional<Script> _script;
    std::unique_ptr<SessionRecorder> _recorder;
    nlohmann::json _dumps = nlohmann::json::array();
    std::string _screenshotError;
    std::function<void(engine::Context&)> _frameObserver;
    /// Wall-clock milliseconds of each windowed frame's step (with --frame-times).
    std::vector<double> _frameMs;
    /// The main thread's CPU milliseconds in the same steps.
    std::vector<double> _frameCpuMs;
    /// The renderer's draw calls and meshes drawn in each of those frames.
    std::vector<int> _frameDrawCalls;
    std::vector<int> _frameMeshes;
    /// When the first windowed frame's step (and its swap) ended, ms since the Unix epoch.
    double _firstFrameUnixMs = 0;
    std::size_t _nextAction = 0;  // the script's next action
    bool _quit = false;
    std::chrono::steady_clock::time_point _lastFrame;
};

}  // namespace loopsnake
