#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tables/ModelManager.h"

namespace TablesTest {

/// The repository root: LOOPSNAKE_SOURCE_DIR (set by CTest) or the working directory.
inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env) return env;
    return std::filesystem::current_path();
}

/// Joins lines with CR LF, the shipped line end.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
    std::string s;
    for (auto l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

/// A manager reading table texts from a map by resource path, counting the reads.
struct MemoryTables {
    std::map<std::string, std::string> texts;
    std::shared_ptr<int> reads = std::make_shared<int>(0);

    void Install(Tables::ModelManager& m) {
        m.SetTextSource([texts = &texts, reads = reads](const std::string& path,
                                                        std::string&) -> std::optional<std::string> {
            ++*reads;
            auto it = texts->find(path);
            if (it == texts->end()) return std::nullopt;
            return it->second;
        });
    }
};

}  // namespace TablesTest
