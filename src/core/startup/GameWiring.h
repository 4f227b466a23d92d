#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/startup/AppPlatFrom.h"
#include "tables/ModelManager.h"

namespace engine {
class Clock;
class Context;
}  // namespace engine

/// How one run of the game is put together: the one place that makes the managers in their
/// order, hands them what they need of each other and installs the state dump's sections. The
/// program, the autopilot, the benchmarks, the fuzzers and the tests all start the game through
/// `WireGame`; a caller that needs less takes fewer `parts`, from the same code.
struct GameWiring {
    /// How much of the game is made, each part including the ones before it.
    enum class Parts {
        /// The component types, so templates build (template readers, widget and panel tests).
        Components,
        /// The profile, the tables and records and every manager in its order, without the
        /// startup check, the display, the application root, the panels or the pool's pre-warm.
        Stage,
        /// The game as it ships: the startup check, the display, the application root and panels.
        Game,
    };
    Parts parts = Parts::Game;
    /// Only `parts`, everything else as the game has it.
    static GameWiring Of(Parts parts) {
        GameWiring wiring;
        wiring.parts = parts;
        return wiring;
    }

    /// The screen (and window) size.
    int width = 540;
    int height = 960;
    /// The assets' text is scanned for the UI's glyphs (another assets folder may hold any text).
    bool scanGlyphs = false;
    /// The profile's private data folder; empty is the default one.
    std::filesystem::path dataDir;
    /// The profile's local clock; null is the system clock.
    std::shared_ptr<engine::Clock> clock;
    bool isDebug = false;
    AppPlatFrom platform = AppPlatFrom::m4399;
    /// Ad settings (name, text) over the data folder's file.
    std::vector<std::pair<std::string, std::string>> adSettings;
    /// Where the tables' text comes from; none is the assets. `Stage` only: the startup check
    /// reads the assets.
    Tables::ModelManager::TextSource tableText;

    /// Where the run starts: the UI gallery, a level, or (neither) the start screen.
    bool uiGallery = false;
    std::optional<int> level;
};

/// Starts the game in `context` (the current one) as `wiring` says. The first problem (a
/// required resource missing or broken, a bad ad setting) stops it, returned as one line.
std::optional<std::string> WireGame(engine::Context& context, const GameWiring& wiring);
