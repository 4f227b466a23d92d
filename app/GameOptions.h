#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loopsnake {

/// What the command line asked for.
struct GameOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string channel = "m4399";
    std::optional<bool> debug;
    std::string scriptFile;
    std::string recordFile;
    std::string dumpFile;
    std::string screenshotFile;
    int width = 540;
    int height = 960;
    std::optional<int> level;
    bool uiGallery = false;
    bool frameTimes = false;
    bool validateData = false;
    /// The local clock is simulated (a fixed start plus the run's stepped time).
    bool simulatedClock = false;

    /// `autoplay`: the autopilot plays levels autoplayFrom to autoplayTo.
    bool autoplay = false;
    int autoplayFrom = 1;
    int autoplayTo = 1;
    std::string upgradePolicy = "greedy";
    /// `autoplay --window`: play in the window (a demo) instead of headless.
    bool autoplayWindow = false;
    /// Ad settings given on the command line (setting name, text), over the data dir's file.
    std::vector<std::pair<std::string, std::string>> adSettings;
};

}  // namespace loopsnake
