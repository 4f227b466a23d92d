#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/sdk/AnalyticsSdk.h"

namespace testsupport {

/// The records of the analytics log in `dataDir`, oldest first, optionally only those of one call
/// ("start", "end", "account", "event").
inline std::vector<nlohmann::ordered_json> AnalyticsRecords(const std::filesystem::path& dataDir,
                                                            const std::string& call = {}) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& r : AnalyticsSdk::ReadLog(dataDir / AnalyticsSdk::kLogFile))
        if (call.empty() || r.value("call", "") == call) out.push_back(std::move(r));
    return out;
}

/// The names of the analytics events in `dataDir`, oldest first.
inline std::vector<std::string> AnalyticsEventNames(const std::filesystem::path& dataDir) {
    std::vector<std::string> names;
    for (const auto& r : AnalyticsRecords(dataDir, "event")) names.push_back(r.value("name", ""));
    return names;
}

/// An event's parameter keys in the order they were sent.
inline std::vector<std::string> ParamKeys(const nlohmann::ordered_json& event) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.at("params").items()) keys.push_back(key);
    return keys;
}

}  // namespace testsupport
