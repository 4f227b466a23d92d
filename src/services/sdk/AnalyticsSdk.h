#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AppendFile.h"
#include "engine/platform/Clock.h"

/// The analytics service as the game sees it: a session opened with an app key and a channel id
/// and closed again, an account, the device's own id, and named events with string parameters.
/// This one keeps everything on the machine: every call is one JSON line appended to
/// "analytics.jsonl" in the data directory (see docs/analytics.md). The app key is taken and
/// checked for presence but never written. Failing to write is the service's own business: one
/// warning, and the game goes on. Main thread only.
class AnalyticsSdk {
public:
    /// The event log's file name in the data directory.
    static constexpr const char* kLogFile = "analytics.jsonl";
    /// The file keeping the device id from run to run.
    static constexpr const char* kDeviceIdFile = "analytics_device_id";

    /// Where the service writes and what it stamps lines with.
    struct Settings {
        std::filesystem::path dataDir;
        std::shared_ptr<engine::Clock> clock;
    };
    /// An event's parameters, in sending order.
    using Params = std::vector<std::pair<std::string, std::string>>;

    explicit AnalyticsSdk(Settings settings);
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    /// The current run's service, made on first use in the profile's data directory with the
    /// profile's clock.
    static AnalyticsSdk& Instance();
    /// Installs the run's service (tests); null drops it.
    static void SetInstance(std::unique_ptr<AnalyticsSdk> sdk);

    /// Opens a session; a second start while one is open records nothing.
    void Start(const std::string& appKey, const std::string& channelId);
    /// Closes the session and flushes the log to the device; nothing while none is open.
    void End();
    /// The account later lines belong to.
    void SetAccount(const std::string& account);
    /// The device's id: made on first use and kept in the data directory.
    const std::string& GetDeviceId();
    /// Records one event.
    void OnEvent(const std::string& name, const Params& params);

    bool Started() const { return _started; }
    /// Events recorded in this run.
    std::size_t EventCount() const { return _eventCount; }
    const std::string& LastEvent() const { return _lastEvent; }
    std::filesystem::path LogPath() const { return _dataDir / kLogFile; }
    /// The state for the dump: whether a session is open, the run's event count, the last event.
    nlohmann::json DumpState() const;

    /// The records of a log file, oldest first; torn or broken lines are skipped (and counted in
    /// `skipped` when given).
    static std::vector<nlohmann::ordered_json> ReadLog(const std::filesystem::path& file,
                                                       std::size_t* skipped = nullptr);
    /// Whether a text is a device id as this service makes them (a random UUID, lower case).
    static bool IsDeviceId(const std::string& text);

private:
    /// A new record stamped with the time and the call's name.
    nlohmann::ordered_json Record(const char* call) const;
    void Write(const nlohmann::ordered_json& record);
    /// Warns once per run that the log is not kept, with the file and the reason.
    void WarnOnce(const std::string& line);
    static std::string NewDeviceId();

    std::filesystem::path _dataDir;
    std::shared_ptr<engine::Clock> _clock;
    engine::AppendFile _log;
    bool _logTried = false;
    bool _warned = false;
    bool _started = false;
    std::string _deviceId;
    std::size_t _eventCount = 0;
    std::string _lastEvent;
};
