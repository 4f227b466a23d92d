#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tables/ModelManager.h"

namespace Tables {

/// Checks that the loaded tables agree with each other: every level has its rows, every skill
/// table runs 1..N, the sign-in table has seven days and every prop id has a "propitem" row.
/// The checks go by table family; a check that needs a table which is not loaded is skipped (the
/// table's load error is the problem to report, not what follows from its absence). A table
/// without rows is refused by the startup check (`StartupCheck`), not here.
class TableValidator {
public:
    explicit TableValidator(const ModelManager& manager) : _manager(manager) {}

    /// The problems found, each written by `engine::DataProblem`; empty when the data is consistent.
    std::vector<std::string> Validate() const;

    /// Loads every table from `assetsDir` into a fresh manager and validates it; a load failure
    /// is reported as the only problem.
    static std::vector<std::string> CheckAssets(const std::filesystem::path& assetsDir);

private:
    class Problems;

    void CheckDuplicateKeys(Problems& p) const;
    void CheckSkillTables(Problems& p) const;
    void CheckLoginAward(Problems& p) const;
    /// The ids of the "propitem" rows, or nothing when the table is not loaded.
    std::optional<std::set<int>> CheckProps(Problems& p) const;
    void CheckLevelCoverage(Problems& p) const;
    void CheckLevelRows(Problems& p, const std::optional<std::set<int>>& propIds) const;
    void CheckStones(Problems& p, const std::optional<std::set<int>>& propIds) const;

    const ModelManager& _manager;
};

}  // namespace Tables
