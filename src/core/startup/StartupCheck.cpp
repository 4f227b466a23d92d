/*
 * Walks through the assets that startup needs and collects one line of text per problem. Run
 * creates a Checks object, which goes through templates, boot scene, strings, tables,
 * configuration and analytics in that order and gathers everything in _problems. The checks really
 * load what they test, so the string table and the data tables are filled afterwards. With
 * stopAtFirst, Done() becomes true once a problem is recorded, and the steps that ask it return
 * early.
 */
#include "core/startup/StartupCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/localization/Localization.h"
#include "services/analytics/AnalyticsSettings.h"
#include "tables/ModelManager.h"

namespace {

// Holds the state of a single run. The tables are borrowed by reference and must outlive it.
class Checks {
public:
    Checks(Tables::ModelManager& tables, bool stopAtFirst) : _tables(tables), _stopAtFirst(stopAtFirst) {}

    std::vector<std::string> Run() {
        for (const std::string& path : StartupCheck::StartupTemplates()) {
            if (Done()) return _problems;
            CheckTemplate(path, true);
        }
        // The boot scene is optional, so only one that exists but fails to load counts as a
        // problem.
        if (engine::Resources::Exists(StartupCheck::kBootScene))
            CheckTemplate(StartupCheck::kBootScene, false);
        if (Done()) return _problems;
        CheckStrings();
        if (Done()) return _problems;
        CheckTables();
        if (Done()) return _problems;
        for (std::string& problem : ConfigManager::GetInstance().Check()) {
            Add(std::move(problem));
            if (Done()) return _problems;
        }
        if (std::string problem; !AnalyticsSettings::ShippedKey(&problem)) Add(std::move(problem));
        return _problems;
    }

private:
    bool Done() const { return _stopAtFirst && !_problems.empty(); }
    void Add(std::string problem) { _problems.push_back(std::move(problem)); }

    // Messages name files as opened; problems name them under the assets folder.
    static std::string Relative(std::string message) {
        // Joining with an empty path adds the trailing separator, so the cut leaves no leading
        // slash: under the root "assets", "assets/Light.json: ..." becomes "Light.json: ...".
        const std::string root = (engine::Resources::Root() / "").string();
        // Only a prefix is removed; a message that mentions the root further on stays as it is.
        if (message.rfind(root, 0) == 0) message.erase(0, root.size());
        return message;
    }

    void CheckTemplate(const std::string& path, bool required) {
        if (!engine::Resources::Exists(path)) {
            if (required) Add(fmt::format("{}.json: the startup template is missing", path));
            return;
        }
        // Loading parses the template, so a file that exists but is broken is reported with the
        // loader's own message.
        if (!engine::Resources::Load(path)) Add(Relative(engine::Resources::ErrorFor(path)));
    }

    void CheckStrings() {
        std::string error;
        const auto file = engine::Resources::Root() / "Localization/Strings.json";
        if (!engine::Localization::Instance().LoadFile(file, &error)) Add(Relative(std::move(error)));
    }

    void CheckTables() {
        for (const std::string& name : Tables::ModelManager::fileList()) {
            if (auto error = _tables.LoadCsvData(name)) {
                Add(error->ToString());
                if (Done()) return;
                // A table that failed to load has its problem already, so the row count is skipped
                // and the next table gets its turn.
                continue;
            }
            const Tables::ModelContainer* table = _tables.GetContainer(name);
            // A file can load without error and still hold nothing but its header, which the game
            // cannot use.
            if (table && table->Count() == 0) {
                const std::string file = Tables::ModelManager::ResourcePath(name) + ".csv";
                // Rows end in CR LF: a file without a CR is one line, all header.
                Add(
                    fmt::format("{}:{}: the table has no rows (rows end in CR LF; a file without a CR "
                                "is read as one line)",
                                file, std::max(1, table->LineCount())));
                if (Done()) return;
            }
        }
    }

    Tables::ModelManager& _tables;
    bool _stopAtFirst;
    std::vector<std::string> _problems;
};

}  // namespace

const std::vector<std::string>& StartupCheck::StartupTemplates() {
    // Paths have no extension, as Resources expects; CheckTemplate adds ".json" for its message
    // only. A template that startup begins to copy by fixed path belongs in this list.
    static const std::vector<std::string> paths = {
        "Light", "Camera", "Canvas", "EventSystem", "UICamera", "Audio/Audio",
        // The ad managers and the video are made on first use, mid-game: checked here, so a
        // broken one stops the run at its start with its file and line.
        "SDK/NORKAdsManager", "SDK/VantaAdsManager", "SDK/Ads4399Manager", "SDK/ChuanShanJiaAdsManager",
        "SDK/AdVideo"};
    return paths;
}

std::vector<std::string> StartupCheck::Run(Tables::ModelManager& tables, bool stopAtFirst) {
    return Checks(tables, stopAtFirst).Run();
}
