#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tables/ModelContainer.h"
#include "tables/TableError.h"

namespace Tables {

/// Loads the game's data tables once and hands out their row models by table name and key.
class ModelManager {
public:
    /// Gives the text of a resource path such as "DataTables/Level", or none when it cannot be
    /// read, with the reason in `why` where there is more to say than that it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string& path, std::string& why)>;

    /// The folder resource paths of the tables start with.
    static constexpr std::string_view filePath = "DataTables/";
    /// The extension of table files on disk.
    static constexpr std::string_view kFileExtension = ".csv";

    /// A manager reading `<assets>/<path>.csv` with the assets folder from LOOPSNAKE_ASSETS or
    /// "assets" under the working directory.
    ModelManager();

    /// The current context's tables, made empty on first use and gone with the context.
    static ModelManager& Instance();

    /// The tables loaded at startup, in load order: "Level", the `kLevelCount` wave tables, then
    /// eleven more.
    static const std::vector<std::string>& fileList();
    /// The assets folder named by LOOPSNAKE_ASSETS, else "assets".
    static std::filesystem::path DefaultAssetsDir();

    void SetTextSource(TextSource source) { _textSource = std::move(source); }
    /// Reads table files from `<dir>/<path>.csv`.
    void SetAssetsDir(const std::filesystem::path& dir);
    const std::filesystem::path& AssetsDir() const { return _assetsDir; }
    /// Reads a resource text from disk the way the default source does: a regular file of at
    /// most engine::RegularFile::kMaxDataBytes, as the game's resources are.
    static std::optional<std::string> ReadAssetText(const std::filesystem::path& assetsDir,
                                                    const std::string& path, std::string* why = nullptr);

    /// Loads every table of fileList in order (empty name) or just the named one. Stops at the
    /// first failure, which is logged and returned; the tables after it are not loaded.
    std::optional<TableError> InitSystemData(const std::string& fileName = "");
    /// Loads one table and stores it under its lower-cased name, replacing an earlier one.
    std::optional<TableError> LoadCsvData(const std::string& name);

    /// Reads one table text into models; `error` receives the first problem (then the
    /// container holds the rows before it).
    static ModelContainer FormatMetaData(std::string_view text, const std::string& name,
                                         std::optional<TableError>* error = nullptr);

    /// The model of row `id` of table `name` (any letter case), or null.
    template <typename T>
    const T* getModel(std::string_view name, std::int32_t id) const {
        const ModelContainer* c = GetContainer(name);
        return c ? c->GetModel<T>(id) : nullptr;
    }

    /// Every row of table `name` in row order (a model that is not a T is null); empty when the
    /// table is not loaded.
    template <typename T>
    std::vector<std::pair<std::int32_t, const T*>> getModels(std::string_view name) const {
        const ModelContainer* c = GetContainer(name);
        return c ? c->GetModels<T>() : std::vector<std::pair<std::int32_t, const T*>>{};
    }

    /// Groups of row keys ("1;2|5"): one list per group with the models found.
    template <typename T>
    std::vector<std::vector<const T*>> getModelList(std::string_view name, std::string_view data) const {
        std::vector<std::vector<const T*>> result;
        for (const auto& group : ParseKeyGroups(data)) {
            std::vector<const T*> models;
            for (std::int32_t key : group) {
                if (const T* m = getModel<T>(name, key)) models.push_back(m);
            }
            result.push_back(std::move(models));
        }
        return result;
    }

    /// The loaded table `name` (any letter case), or null.
    const ModelContainer* GetContainer(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return GetContainer(name) != nullptr; }
    /// The resource path of a table: "DataTables/" + name.
    static std::string ResourcePath(const std::string& name);
    /// Splits "1;2|5" into key groups; keys that are not integers are left out.
    static std::vector<std::vector<std::int32_t>> ParseKeyGroups(std::string_view data);

private:
    std::filesystem::path _assetsDir;
    TextSource _textSource;
    std::unordered_map<std::string, ModelContainer> localDataPool;
};

}  // namespace Tables
