#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"

namespace testsupport {

/// A headless session of the real game on one level, steered at random: every 0.3 to 1.5 s the
/// stick takes a new direction (one time in ten it is let go), a revive is asked for every 3 s
/// (refused unless the revive panel is up), and the state is dumped every second. The game and
/// the steering share the seed, so a session repeats exactly.
struct SteeringSession {
    int level = 1;
    std::uint32_t seed = 1;
    double seconds = 90;

    /// Session `index` of the long run: levels 1 to 60 in turn, each index its own seed.
    static SteeringSession Numbered(int index, double seconds = 90) {
        return {index % 60 + 1, static_cast<std::uint32_t>(index + 1), seconds};
    }

    /// The script of timed actions.
    std::string Script() const {
        std::mt19937 rng(seed);
        // Drawn by hand from the generator's bits: the standard distributions differ between
        // libraries, and the sessions must be the same everywhere.
        auto unit = [&rng] { return static_cast<double>(rng()) / 4294967296.0; };
        std::string s;
        char line[96];
        for (double t = 0.5; t < seconds; t += 0.3 + 1.2 * unit()) {
            if (unit() < 0.1) {
                std::snprintf(line, sizeof line, "%.3f release\n", t);
            } else {
                const double x = 2 * unit() - 1;
                const double y = 2 * unit() - 1;
                std::snprintf(line, sizeof line, "%.3f joystick %.3f %.3f\n", t, x, y);
            }
            s += line;
        }
        for (int k = 1; 3.0 * k < seconds; ++k) {
            std::snprintf(line, sizeof line, "%.3f click RevivePanel/ReviveButton\n", 3.0 * k);
            s += line;
        }
        for (int k = 1; k < seconds; ++k) {
            std::snprintf(line, sizeof line, "%d dump %d\n", k, k);
            s += line;
        }
        return s;
    }

    /// "level L seed S": for messages.
    std::string Name() const { return "level " + std::to_string(level) + " seed " + std::to_string(seed); }
};

/// What a session showed: every loose germ found past a fence (one line each: when, which and
/// where), or why the session could not be read.
struct SessionFindings {
    std::vector<std::string> outside;
    std::string problem;
};

/// The half sizes of a level's arena (the fences' inner faces), from its shipped template.
inline bool ArenaHalfSize(int level, double& hx, double& hz) {
    std::ifstream in(std::string(LOOPSNAKE_TEST_SOURCE_DIR) + "/assets/Levels/" + std::to_string(level) +
                     ".json");
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return false;
    for (const auto& c : j["components"]) {
        if (c.value("type", "") != "LevelNormal") continue;
        hx = c["levelSize"][0].get<double>() * 0.5;
        hz = c["levelSize"][1].get<double>() * 0.5;
        return true;
    }
    return false;
}

/// Plays `session` and looks at every dump for germs that are not biting (a biter hangs beside
/// its segment, which may be by a fence) and whose centre is past a fence's inner face.
inline SessionFindings PlaySteeringSession(const SteeringSession& session) {
    SessionFindings found;
    double hx = 0, hz = 0;
    if (!ArenaHalfSize(session.level, hx, hz)) {
        found.problem = "no arena size in Levels/" + std::to_string(session.level) + ".json";
        return found;
    }
    TempDir dir;
    dir.File("player_data", kTutorialDone);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", session.seconds);
    auto r = RunGame("--headless --no-debug --level " + std::to_string(session.level) + " --seed " +
                     std::to_string(session.seed) + " --seconds " + seconds + " --data-dir " + dir.path() +
                     " --script " + dir.File("steer.txt", session.Script()) + " --dump -");
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    if (r.exitCode != 0 || j.is_discarded() || !j.contains("dumps")) {
        found.problem = "exit " + std::to_string(r.exitCode) + ": " + r.err.substr(0, 300);
        return found;
    }
    for (const auto& dump : j["dumps"]) {
        for (const auto& m : dump["stage"]["monsters"]) {
            if (m["isBiteing"].get<bool>()) continue;
            const double x = m["position"][0].get<double>();
            const double z = m["position"][2].get<double>();
            if (std::abs(x) <= hx && std::abs(z) <= hz) continue;
            char line[160];
            std::snprintf(line, sizeof line, "%s s: %s at (%.2f, %.2f), fences at +-%.1f, +-%.1f",
                          dump["label"].get<std::string>().c_str(), m["name"].get<std::string>().c_str(), x,
                          z, hx, hz);
            found.outside.push_back(line);
        }
    }
    return found;
}

}  // namespace testsupport
