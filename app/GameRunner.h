#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "Script.h"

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

private:
    bool Setup(std::string& error);
    void RunActionsDue(double now, std::size_t& next, bool& quit);
    void RunAction(const ScriptAction& a, bool& quit);
    bool WriteDump(std::string& error);
    long FrameLimit() const;
    bool WantsWindow() const;
    void RunHeadless(std::size_t& next, bool& quit);
    void RunWindowed(std::size_t& next, bool& quit);
    void TakeFinalScreenshot();
    void PrintFrameTimes() const;

    GameOptions _options;
    std::unique_ptr<engine::Context> _context;
    std::optional<Script> _script;
    nlohmann::json _dumps = nlohmann::json::array();
    std::string _screenshotError;
    /// CPU milliseconds of each windowed frame (with --frame-times).
    std::vector<double> _frameMs;
};

}  // namespace loopsnake
