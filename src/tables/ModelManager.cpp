#include "tables/ModelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"
#include "tables/KeyedRowReader.h"
#include "tables/LevelCount.h"
#include "tables/ModelBuilder.h"
#include "tables/TableText.h"

namespace Tables {

ModelManager::ModelManager() {
    SetAssetsDir(DefaultAssetsDir());
}

ModelManager& ModelManager::Instance() {
    return engine::Context::Current().Service<ModelManager>();
}

const std::vector<std::string>& ModelManager::fileList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> levels;
        for (int i = 1; i <= kLevelCount; ++i) levels.push_back("Level_" + std::to_string(i));
        // The wave tables load in text order ("Level_1", "Level_10", "Level_100", ...).
        std::sort(levels.begin(), levels.end());
        // With kLevelCount at 200 the list holds 1 + 200 + 10 = 211 names.
        std::vector<std::string> names{"Level"};
        names.insert(names.end(), levels.begin(), levels.end());
        for (const char* n : {"level_award", "loginAward", "propitem", "snake_skill_ap",
                              "snake_skill_daily_money", "snake_skill_hp", "snake_skill_money_range",
                              "snake_skill_speed", "snake_skill_tail_speed", "Stone"}) {
            names.emplace_back(n);
        }
        return names;
    }();
    return list;
}

std::filesystem::path ModelManager::DefaultAssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LOOPSNAKE_ASSETS"); env && *env) return env;
    return "assets";
}

void ModelManager::SetAssetsDir(const std::filesystem::path& dir) {
    _assetsDir = dir;
    _textSource = [dir](const std::string& path, std::string& why) { return ReadAssetText(dir, path, &why); };
}

std::optional<std::string> ModelManager::ReadAssetText(const std::filesystem::path& assetsDir,
                                                       const std::string& path, std::string* why) {
    const std::filesystem::path file = assetsDir / (path + std::string(kFileExtension));
    std::string text;
    if (const std::error_code ec = engine::RegularFile::Read(file, text)) {
        if (why && ec != std::errc::no_such_file_or_directory)
            *why = fmt::format("{}: {}", file.string(), engine::RegularFile::Describe(ec));
        return std::nullopt;
    }
    return text;
}

std::string ModelManager::ResourcePath(const std::string& name) {
    return std::string(filePath) + name;
}

std::optional<TableError> ModelManager::InitSystemData(const std::string& fileName) {
    if (!fileName.empty()) return LoadCsvData(fileName);
    for (const auto& name : fileList()) {
        // Tables loaded before the failing one stay in the pool.
        if (auto err = LoadCsvData(name)) return err;
    }
    return std::nullopt;
}

std::optional<TableError> ModelManager::LoadCsvData(const std::string& name) {
    const std::string path = ResourcePath(name);
    const std::string file = path + std::string(kFileExtension);
    std::string why;
    std::optional<std::string> text = _textSource ? _textSource(path, why) : std::nullopt;
    if (!text) {
        TableError err{
            file, 0, -1,
            why.empty() ? "table \"" + name + "\" not found" : fmt::format("table \"{}\": {}", name, why)};
        engine::Log::Error("{}", err.ToString());
        return err;
    }
    std::optional<TableError> err;
    ModelContainer container = FormatMetaData(*text, name, &err);
    if (err) {
        // The file name in the error is the resource's own, whatever name the caller used.
        err->file = file;
        engine::Log::Error("{}", err->ToString());
        return err;
    }
    localDataPool.insert_or_assign(TableText::ToLower(name), std::move(container));
    return std::nullopt;
}

ModelContainer ModelManager::FormatMetaData(std::string_view text, const std::string& name,
                                            std::optional<TableError>* error) {
    ModelContainer container;
    const std::string file = ResourcePath(name) + std::string(kFileExtension);
    // Every row is a line, so the line count bounds the rows; a CR-free text is one line.
    const std::size_t maxRows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1;
    // Set before reading starts, because the row handler takes its models from the store. A text
    // with two CRs gets room for 3 rows, which covers a last line without a CR.
    container.SetStore(ModelBuilder::CreateStore(name, maxRows), maxRows);
    int lines = 0;
    auto err = KeyedRowReader::Read(
        text, file,
        [&](int line, std::int32_t key, ModelCells cells) -> std::optional<TableError> {
            // A later row of a key is dropped without reading it, as the first one stays.
            if (container.Contains(key)) {
                // Returning no error lets the reading go on, so a malformed cell in a dropped row
                // is not reported.
                container.AddDuplicate(key, line);
                return std::nullopt;
            }
            try {
                // As ModelBuilder::BuildSystemModel, with the row type chosen once per table.
                if (ModelStore* store = container.Store()) {
                    BaseModel* model = store->Add();
                    if (!model) {
                        // A full store cannot grow, so this row gets a model of its own that the
                        // container owns. The result is not null here, as a store exists only for
                        // names that CreateModel knows too.
                        std::shared_ptr<BaseModel> extra = ModelBuilder::CreateModel(name);
                        extra->initModel(cells);
                        container.AddModel(key, std::move(extra), line);
                        return std::nullopt;
                    }
                    // Filled before it is registered: if a cell throws, the container has no row
                    // for this key, though the slot in the store stays taken.
                    model->initModel(cells);
                    container.AddStoredModel(key, model, line);
                } else {
                    // For an unknown table name the key and line are still kept, so Contains and
                    // GetLine work while GetModel gives null.
                    container.AddStoredModel(key, nullptr, line);
                }
            } catch (const ModelCellError& e) {
                return TableError{file, line, e.Column(), e.what()};
            }
            return std::nullopt;
        },
        &lines);
    container.SetLineCount(lines);
    if (error) *error = std::move(err);
    return container;
}

const ModelContainer* ModelManager::GetContainer(std::string_view name) const {
    auto it = localDataPool.find(TableText::ToLower(name));
    return it == localDataPool.end() ? nullptr : &it->second;
}

std::vector<std::vector<std::int32_t>> ModelManager::ParseKeyGroups(std::string_view data) {
    std::vector<std::vector<std::int32_t>> groups;
    if (data.empty()) return groups;
    std::vector<std::string_view> parts;
    std::vector<std::string_view> keys;
    TableText::SplitCells(data, "|", parts);
    for (std::string_view part : parts) {
        std::vector<std::int32_t> group;
        TableText::SplitCells(part, ";", keys);
        for (std::string_view k : keys) {
            if (auto v = TableText::ParseInt32(k)) group.push_back(*v);
        }
        // A group left without valid keys is still added, so groups keep their positions: "x|1;5"
        // gives an empty group and then {1, 5}.
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace Tables
