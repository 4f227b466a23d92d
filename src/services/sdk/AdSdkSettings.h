#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How the in-program ad networks behave: how often a load finds a video, how often a shown video
/// fails or is closed early, how long loads, callbacks and videos take, what the 4399 bridge
/// answers to its initialisation, and whether a shown video is reported back never, once or twice. Read from
/// "ads.json" in the data dir, then overridden by the command line. The defaults are a player's
/// experience: videos fill after a short load and complete when watched.
struct AdSdkSettings {
    /// The settings file's name inside the data dir.
    static constexpr const char* kFileName = "ads.json";

    double fillRate = 1.0;       ///< chance that a load request finds a video, 0 to 1
    double failureRate = 0.0;    ///< chance that a shown video breaks off with an error, 0 to 1
    double skipRate = 0.0;       ///< chance that the viewer closes a shown video early, 0 to 1
    double loadLatency = 1.0;    ///< seconds from a load request to its answer
    double callbackDelay = 0.1;  ///< seconds from an SDK event to its callback
    double videoLength = 5.0;    ///< seconds a video plays
    /// The argument of the 4399 bridge's "AsdSDKInitiResult" ("true", "false" or anything else).
    std::string init4399Result = "true";
    /// Shown videos are never reported back (no finish, complete, failed or close callbacks).
    bool neverCallBack = false;
    /// Each shown video's end (completed or failed) is reported a second time, `callbackDelay`
    /// after the first report (a network that repeats itself).
    bool repeatCallBack = false;

    /// One setting as the file and the command line know it.
    struct Key {
        const char* name;  ///< key in the file
        const char* flag;  ///< command-line option
        const char* type;  ///< what the option takes, for the help
        const char* help;
    };
    /// Every setting, in file order.
    static const std::vector<Key>& Keys();

    /// Sets the setting `name` from its text form; the reason when the text does not fit.
    std::optional<std::string> Set(std::string_view name, std::string_view text);

    /// Reads `file` over these settings. A missing file changes nothing; a broken one changes
    /// nothing and gives one line naming the file and line.
    std::optional<std::string> LoadFile(const std::filesystem::path& file);
    /// The same for a file's text (`source` names it in the error).
    std::optional<std::string> LoadText(std::string_view text, std::string_view source);

    /// True with probability `chance`, drawn from the game's seeded random service.
    static bool Roll(double chance);

    /// The settings of the current context.
    static AdSdkSettings& Current();
};
