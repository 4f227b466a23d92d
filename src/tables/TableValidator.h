#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tables/ModelManager.h"

namespace Tables {

/// Checks that the loaded tables agree with each other: every level has its rows, every skill
/// table runs 1..N, the sign-in table has seven days and every prop id has a "propitem" row.
class TableValidator {
public:
    explicit TableValidator(const ModelManager& manager) : _manager(manager) {}

    /// The problems found, each "<file>:<line>: <message>"; empty when the data is consistent.
    std::vector<std::string> Validate() const;

    /// Loads every table from `assetsDir` into a fresh manager and validates it; a load failure
    /// is reported as the only problem.
    static std::vector<std::string> CheckAssets(const std::filesystem::path& assetsDir);

    /// The four monster size words.
    static const std::vector<std::string>& SizeWords();
    /// The six prop kind words by prop id.
    static const std::vector<std::string>& PropKinds();

private:
    const ModelManager& _manager;
};

}  // namespace Tables
