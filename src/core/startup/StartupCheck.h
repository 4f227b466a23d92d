#pragma once
#include <string>
#include <vector>

namespace Tables {
class ModelManager;
}

/// What the game's startup requires of its assets, in startup order: the startup templates (and
/// the boot scene when the assets carry one), the string table, every data table with rows,
/// every configuration record and the analytics settings. The game runs it before anything starts and
/// `validate-data` runs it first of all its checks, so the two cannot disagree about what the game accepts.
class StartupCheck {
public:
    /// Templates startup copies by a fixed path.
    static const std::vector<std::string>& StartupTemplates();
    /// A scene the assets may carry, loaded before the game starts (as a level would be).
    static constexpr const char* kBootScene = "Scenes/Main";

    /// Runs the checks in the current context, loading into its string table, its configuration
    /// records and `tables` (each table on its own, so one that fails leaves the others loaded).
    /// Each problem is one line naming the file (and the line where known). With `stopAtFirst`
    /// it returns at the first problem, as startup does.
    static std::vector<std::string> Run(Tables::ModelManager& tables, bool stopAtFirst);
};
