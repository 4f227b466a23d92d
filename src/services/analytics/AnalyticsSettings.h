#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The analytics app key: 32 upper-case hexadecimal digits, shipped in the assets as
/// "SDK/AnalyticsSdk" ({"appKey": "..."}) and overridable by a file of the same form in the data
/// directory. The key is handed to the analytics service only; it is never logged or written
/// anywhere by the game, and messages about a bad key never quote it.
class AnalyticsSettings {
public:
    /// The shipped settings' resource path (assets/SDK/AnalyticsSdk.json).
    static constexpr const char* kResource = "SDK/AnalyticsSdk";
    /// The override's file name in the data directory.
    static constexpr const char* kOverrideFile = "analytics_settings.json";
    /// Larger override files are not read.
    static constexpr std::size_t kMaxOverrideBytes = 64 * 1024;

    /// Whether `key` has the app key's form.
    static bool IsAppKey(std::string_view key);
    /// The key in a settings text, or nothing with one line "<source>:<line>: ..." in `problem`.
    static std::optional<std::string> ReadKey(std::string_view text, std::string_view source,
                                              std::string* problem = nullptr);
    /// The shipped key, or nothing with the problem (missing file, broken JSON, bad key).
    static std::optional<std::string> ShippedKey(std::string* problem = nullptr);
    /// The key to use: the data directory's override when it is there and good, else the shipped
    /// key. A bad override or a bad shipped key is one warning naming the file and line; with
    /// neither good the key is empty.
    static std::string Load(const std::filesystem::path& dataDir);
};
