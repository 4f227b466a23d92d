#include "services/sdk/AnalyticsSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>

#include "engine/assets/DataProblem.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/TimeText.h"
#include "profile/PlayerManager.h"

namespace {

struct AnalyticsSdkSlot {
    std::unique_ptr<AnalyticsSdk> instance;
};

// Returns a reference to the context's pointer, so `Instance` and `SetInstance` work on the same
// one.
std::unique_ptr<AnalyticsSdk>& Slot() {
    return engine::Context::Current().Service<AnalyticsSdkSlot>().instance;
}

/// A device id file holds one id and a line break; anything much longer is not one.
constexpr std::size_t kMaxDeviceIdFile = 256;

/// Texts a player may hand in (names of anything) can hold broken UTF-8; the line is still written.
std::string JsonLine(const nlohmann::ordered_json& record) {
    // An indent of -1 keeps the record on one line, and line breaks inside texts are escaped;
    // `ReadLog` depends on this. With the default error handler, broken UTF-8 would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(Settings settings)
    : _dataDir(std::move(settings.dataDir)),
      _clock(settings.clock ? std::move(settings.clock) : engine::SystemClock::Shared()) {}

AnalyticsSdk& AnalyticsSdk::Instance() {
    auto& slot = Slot();
    // Made on first use from the profile's folder and clock. After `SetInstance` with a null
    // pointer, the next call makes a default one again.
    if (!slot) {
        PlayerManager& profile = PlayerManager::GetInstance();
        slot = std::make_unique<AnalyticsSdk>(
            Settings{profile.GetFilePath().parent_path(), profile.GetSharedClock()});
    }
    return *slot;
}

void AnalyticsSdk::SetInstance(std::unique_ptr<AnalyticsSdk> sdk) {
    Slot() = std::move(sdk);
}

void AnalyticsSdk::Start(const std::string& appKey, const std::string& channelId) {
    // A start while a session is open is ignored, so each session has one "start" record; `End`
    // resets the flag and the next start opens another.
    if (_started) return;
    // A missing key only brings a warning. The session starts all the same, and the key is not
    // part of the record.
    if (appKey.empty()) engine::Log::Warning("analytics: a session was started without an app key");
    _started = true;
    auto record = Record("start");
    record["channelId"] = channelId;
    record["deviceId"] = GetDeviceId();
    Write(record);
}

void AnalyticsSdk::End() {
    if (!_started) return;
    _started = false;
    Write(Record("end"));
    // The end of a session is when the app goes to the background or away: the log reaches the
    // device then, not on every line.
    if (_log.IsOpen()) {
        if (auto ec = _log.Sync())
            WarnOnce(fmt::format("{}: cannot flush: {}", LogPath().string(), ec.message()));
    }
}

void AnalyticsSdk::SetAccount(const std::string& account) {
    auto record = Record("account");
    record["account"] = account;
    Write(record);
}

const std::string& AnalyticsSdk::GetDeviceId() {
    if (!_deviceId.empty()) return _deviceId;
    auto files = engine::PosixFileSystem::Shared();
    const std::filesystem::path file = _dataDir / kDeviceIdFile;
    std::string text;
    const std::error_code read = files->ReadFile(file, text, kMaxDeviceIdFile);
    if (!read) {
        // Takes off the one line feed that is written below. A file ending in "\r\n" keeps the
        // '\r', has 37 characters and is refused as an id.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (IsDeviceId(text)) {
            _deviceId = text;
            return _deviceId;
        }
        engine::Log::Warning(
            "{}", engine::DataProblem::Format(file.string(), 1, "not a device id; a new one is made"));
    } else if (read != std::errc::no_such_file_or_directory && read != std::errc::not_a_directory) {
        // A missing file or folder is the ordinary first run and passes without a warning; other
        // read errors are reported, and a new id is made in both cases.
        engine::Log::Warning("{}: {}; a new device id is made", file.string(), read.message());
    }
    // Stored in memory before the file is written. If saving fails, the id still holds for this
    // run, and the next run makes a different one.
    _deviceId = NewDeviceId();
    if (auto ec = files->CreateDirectories(_dataDir)) {
        engine::Log::Warning("{}: {}; the device id is not kept", _dataDir.string(), ec.message());
    } else if (auto written = engine::AtomicFile::Write(*files, file, _deviceId + "\n"); !written) {
        engine::Log::Warning("{}; the device id is not kept", written.Describe());
    }
    return _deviceId;
}

void AnalyticsSdk::OnEvent(const std::string& name, const Params& params) {
    auto record = Record("event");
    record["name"] = name;
    // An ordered object keeps the parameters in the order given, and an empty list still writes
    // `"params": {}`. `values` refers into `record`, so no further key may be added to `record`
    // while it is in use: that could move the storage.
    auto& values = record["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) values[key] = value;
    // Counted before the write, so the dumped state is the same whether or not the log can be
    // written.
    ++_eventCount;
    _lastEvent = name;
    Write(record);
}

nlohmann::json AnalyticsSdk::DumpState() const {
    // Not the device id, the account or the file's place: they differ between data directories,
    // and two seeded runs must dump the same.
    return nlohmann::json{{"started", _started}, {"events", _eventCount}, {"lastEvent", _lastEvent}};
}

nlohmann::ordered_json AnalyticsSdk::Record(const char* call) const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["time"] = engine::TimeText::Format(_clock->Now());
    record["call"] = call;
    return record;
}

void AnalyticsSdk::Write(const nlohmann::ordered_json& record) {
    // An open log goes straight to the append below. Otherwise the first record tries to open it,
    // and after a failed try the later ones are dropped without a word.
    if (!_log.IsOpen()) {
        // One attempt per run: a folder that cannot be written stays so, and the run goes on.
        if (_logTried) return;
        _logTried = true;
        auto files = engine::PosixFileSystem::Shared();
        std::error_code ec = files->CreateDirectories(_dataDir);
        if (!ec) ec = _log.Open(LogPath());
        if (ec) {
            WarnOnce(fmt::format("{}: {}; analytics events of this run are not kept", LogPath().string(),
                                 ec.message()));
            return;
        }
    }
    if (auto ec = _log.AppendLine(JsonLine(record)))
        WarnOnce(fmt::format("{}: cannot append: {}", LogPath().string(), ec.message()));
}

void AnalyticsSdk::WarnOnce(const std::string& line) {
    // Failures to open, append and flush share this flag, so a full disk gives one warning and not
    // one per event.
    if (_warned) return;
    _warned = true;
    engine::Log::Warning("analytics: {}", line);
}

std::vector<nlohmann::ordered_json> AnalyticsSdk::ReadLog(const std::filesystem::path& file,
                                                          std::size_t* skipped) {
    std::vector<nlohmann::ordered_json> records;
    std::size_t bad = 0;
    std::string text;
    engine::RegularFile::Read(file, text);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        auto record = nlohmann::ordered_json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            ++bad;
            continue;
        }
        records.push_back(std::move(record));
    }
    if (skipped) *skipped = bad;
    return records;
}

// 32 hex digits and 4 dashes make 36 characters. Only lower-case digits pass, which is what
// `NewDeviceId` writes; an id with capitals is taken as invalid and replaced.
bool AnalyticsSdk::IsDeviceId(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string AnalyticsSdk::NewDeviceId() {
    // Not the game's seeded generator: an id must differ between machines, also for seeded runs.
    std::random_device device;
    std::array<unsigned char, 16> b{};
    for (auto& byte : b) byte = static_cast<unsigned char>(device() & 0xFF);
    // These two lines fix the marker bits and leave the rest random: 0xAB in byte 6 becomes 0x0B |
    // 0x40 = 0x4B, and 0xFF in byte 8 becomes 0x3F | 0x80 = 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    std::string hex;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Two digits a byte put the dashes at text positions 8, 13, 18 and 23, where `IsDeviceId`
        // expects them; before byte 6, for example, stand 12 digits and one dash.
        if (i == 4 || i == 6 || i == 8 || i == 10) hex += '-';
        hex += fmt::format("{:02x}", b[i]);
    }
    return hex;
}
