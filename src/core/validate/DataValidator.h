#pragma once
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

/// The full data check behind `loopsnake validate-data`: runs the game's own startup check
/// (`StartupCheck`), loads every object template of an assets folder and checks that they agree with each
/// other (wave rows and stones name existing monsters, split targets exist, stones and start/pass points lie
/// inside their arena and clear of obstacles, pass targets can be reached, prop paths exist, panel ids are
/// unique, template fields read, component types are known, image sprites exist inside the
/// assets), on top of the table-only checks of `Tables::TableValidator`.
class DataValidator {
public:
    /// What one check found.
    struct Report {
        /// One "<file>:<line>: <message>" per problem (file relative to the assets folder).
        std::vector<std::string> problems;
        int tablesLoaded = 0;
        int templatesChecked = 0;
    };

    explicit DataValidator(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}

    /// Runs every check in a private context; the resources root is restored afterwards.
    Report Check() const;

    /// Component types the templates may name before the game registers them; any other
    /// unregistered type is reported as unknown.
    static const std::set<std::string, std::less<>>& PlannedComponentTypes();

    /// Checks `assetsDir`, prints one line per problem and then
    /// "<n> tables loaded, <n> templates checked, <n> problems"; 0 when there is no problem, 1 otherwise.
    static int Run(const std::filesystem::path& assetsDir, std::ostream& out);

private:
    std::filesystem::path _assetsDir;
};
