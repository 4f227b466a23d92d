#pragma once
#include <memory>
#include <string_view>

#include "tables/BaseModel.h"
#include "tables/ModelStore.h"

namespace Tables {

/// Creates the row type of a table by its name.
class ModelBuilder {
public:
    /// The model of one row, or null when the key cell is empty or the table name is unknown.
    /// Names match with their letter case: "level_award" is not a wave table.
    static std::shared_ptr<BaseModel> BuildSystemModel(std::string_view name, ModelCells cells);
    /// User tables do not exist in this game; always null.
    static std::shared_ptr<BaseModel> BuildUserModel(std::string_view name, ModelCells data);
    /// Makes an empty model of one row type.
    using Factory = std::shared_ptr<BaseModel> (*)();
    /// The factory of the table's row type, or null for an unknown name.
    static Factory FactoryFor(std::string_view name);
    /// A store for up to `capacity` models of the table's row type, or null for an unknown name.
    static std::unique_ptr<ModelStore> CreateStore(std::string_view name, std::size_t capacity);
    /// An empty model of the table's row type, or null for an unknown name.
    static std::shared_ptr<BaseModel> CreateModel(std::string_view name);
};

}  // namespace Tables
