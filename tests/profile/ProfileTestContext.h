#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "profile/PlayerManager.h"
#include "profile/TempDir.h"

/// A data directory, a clock standing at 2026-12-23 14:03:05 and table bounds small enough to
/// reach, from which managers are started and restarted like the game would.
struct ProfileTestContext {
    static engine::LocalTime Start() {
        using namespace std::chrono;
        return local_days{year{2026} / December / 23} + hours{14} + minutes{3} + seconds{5};
    }

    TempDir dir;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(Start());
    std::shared_ptr<engine::FileSystem> files;  // null: the real file system
    ProfileLimits limits{20, 500, {8, 9, 10, 11, 12, 13}};
    /// What the managers reported to the player (see ProfileStore::SetTroubleReport).
    std::vector<std::string> reports;

    ProfileTestContext() {
        engine::Log::SetEnabled(false);
        engine::Log::Reset();
    }

    /// A manager as the game starts it: built, then Init.
    std::unique_ptr<PlayerManager> Launch() {
        auto pm = std::make_unique<PlayerManager>(PlayerManager::Settings{dir.Path(), clock, files, limits});
        pm->SetTroubleReport([this](const std::string& line) { reports.push_back(line); });
        pm->Init();
        return pm;
    }
    /// The profile file as JSON (null when missing or unreadable).
    nlohmann::json OnDisk() const { return nlohmann::json::parse(dir.Read("player_data"), nullptr, false); }
};
