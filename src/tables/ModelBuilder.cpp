/*
 * Maps a table name to its row type through two parallel chains: FactoryFor gives a function that
 * makes a single model, CreateStore a block that holds many models of one type. CreateModel and
 * BuildSystemModel go through FactoryFor, while a table load asks CreateStore once and then takes
 * models from that store. Both chains must list the same names with the same types, because the
 * loader turns to CreateModel for the same name when its store is full.
 */
#include "tables/ModelBuilder.h"

#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/StoneModel.h"
#include "tables/level_awardModel.h"
#include "tables/loginAwardModel.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_apModel.h"
#include "tables/snake_skill_daily_moneyModel.h"
#include "tables/snake_skill_hpModel.h"
#include "tables/snake_skill_money_rangeModel.h"
#include "tables/snake_skill_speedModel.h"
#include "tables/snake_skill_tail_speedModel.h"

namespace Tables {

namespace {

// Each instantiation is an ordinary function with the Factory signature, so FactoryFor can return
// its address with no state attached.
template <typename T>
std::shared_ptr<BaseModel> Make() {
    return std::make_shared<T>();
}

}  // namespace

ModelBuilder::Factory ModelBuilder::FactoryFor(std::string_view name) {
    // The size test demands at least one character after the prefix: "Level_1" has 7 and matches,
    // while "Level_" has 6 and ends as null. What follows the prefix is not checked, so "Level_x"
    // gets the wave row type too.
    if (name.size() > 6 && name.substr(0, 6) == "Level_") return &Make<Level_1Model>;
    if (name == "Level") return &Make<LevelModel>;
    if (name == "Stone") return &Make<StoneModel>;
    if (name == "propitem") return &Make<propitemModel>;
    if (name == "loginAward") return &Make<loginAwardModel>;
    if (name == "level_award") return &Make<level_awardModel>;
    if (name == "snake_skill_hp") return &Make<snake_skill_hpModel>;
    if (name == "snake_skill_ap") return &Make<snake_skill_apModel>;
    if (name == "snake_skill_speed") return &Make<snake_skill_speedModel>;
    if (name == "snake_skill_tail_speed") return &Make<snake_skill_tail_speedModel>;
    if (name == "snake_skill_money_range") return &Make<snake_skill_money_rangeModel>;
    if (name == "snake_skill_daily_money") return &Make<snake_skill_daily_moneyModel>;
    return nullptr;
}

std::unique_ptr<ModelStore> ModelBuilder::CreateStore(std::string_view name, std::size_t capacity) {
    // Must accept the same names as the first test in FactoryFor.
    if (name.size() > 6 && name.substr(0, 6) == "Level_")
        return std::make_unique<TypedModelStore<Level_1Model>>(capacity);
    if (name == "Level") return std::make_unique<TypedModelStore<LevelModel>>(capacity);
    if (name == "Stone") return std::make_unique<TypedModelStore<StoneModel>>(capacity);
    if (name == "propitem") return std::make_unique<TypedModelStore<propitemModel>>(capacity);
    if (name == "loginAward") return std::make_unique<TypedModelStore<loginAwardModel>>(capacity);
    if (name == "level_award") return std::make_unique<TypedModelStore<level_awardModel>>(capacity);
    if (name == "snake_skill_hp") return std::make_unique<TypedModelStore<snake_skill_hpModel>>(capacity);
    if (name == "snake_skill_ap") return std::make_unique<TypedModelStore<snake_skill_apModel>>(capacity);
    if (name == "snake_skill_speed")
        return std::make_unique<TypedModelStore<snake_skill_speedModel>>(capacity);
    if (name == "snake_skill_tail_speed")
        return std::make_unique<TypedModelStore<snake_skill_tail_speedModel>>(capacity);
    if (name == "snake_skill_money_range")
        return std::make_unique<TypedModelStore<snake_skill_money_rangeModel>>(capacity);
    if (name == "snake_skill_daily_money")
        return std::make_unique<TypedModelStore<snake_skill_daily_moneyModel>>(capacity);
    return nullptr;
}

std::shared_ptr<BaseModel> ModelBuilder::CreateModel(std::string_view name) {
    Factory f = FactoryFor(name);
    return f ? f() : nullptr;
}

std::shared_ptr<BaseModel> ModelBuilder::BuildSystemModel(std::string_view name, ModelCells cells) {
    // The size is tested first because a row of one cell has no cells[1] to look at.
    if (cells.size() < 2 || cells[1].empty()) return nullptr;
    auto model = CreateModel(name);
    // A ModelCellError thrown while the cells are read passes through to the caller, and the
    // half-filled model is released.
    if (model) model->initModel(cells);
    return model;
}

std::shared_ptr<BaseModel> ModelBuilder::BuildUserModel(std::string_view, ModelCells) {
    return nullptr;
}

}  // namespace Tables
