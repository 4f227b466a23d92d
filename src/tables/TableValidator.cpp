#include "tables/TableValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/assets/DataProblem.h"
#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/MonsterSizes.h"
#include "tables/MonsterTypes.h"
#include "tables/PropKinds.h"
#include "tables/StoneModel.h"
#include "tables/WordList.h"
#include "tables/level_awardModel.h"
#include "tables/loginAwardModel.h"
#include "tables/propitemModel.h"

namespace Tables {

namespace {

std::string FileOf(const std::string& table) {
    return ModelManager::ResourcePath(table) + std::string(ModelManager::kFileExtension);
}

// A missing row has no line of its own; point past the table's last line, where it belongs.
int EndLine(const ModelContainer& c) {
    return std::max(1, c.LineCount());
}

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// Collects the messages of one Validate run in the order they are found. Callers pass a table
// name, and Add turns it into a file path, even for a wave table that is not loaded.
class TableValidator::Problems {
public:
    void Add(const std::string& table, int line, const std::string& message) {
        list.push_back(engine::DataProblem::Format(FileOf(table), line, message));
    }
    std::vector<std::string> list;
};

std::vector<std::string> TableValidator::Validate() const {
    Problems p;
    CheckDuplicateKeys(p);
    CheckSkillTables(p);
    CheckLoginAward(p);
    const auto propIds = CheckProps(p);
    CheckLevelCoverage(p);
    CheckLevelRows(p, propIds);
    CheckStones(p, propIds);
    return p.list;
}

void TableValidator::CheckDuplicateKeys(Problems& p) const {
    for (const auto& name : ModelManager::fileList()) {
        if (const ModelContainer* c = _manager.GetContainer(name)) {
            // The line in the pair is that of the repeated row; GetLine gives the line of the row
            // that was kept.
            for (const auto& [key, line] : c->Duplicates()) {
                p.Add(name, line,
                      fmt::format("row key {} repeats line {}; this row is ignored", key, c->GetLine(key)));
            }
        }
    }
}

// Skill tables: rows 1..N, the row count being the highest level.
void TableValidator::CheckSkillTables(Problems& p) const {
    for (const char* table :
         {"snake_skill_hp", "snake_skill_ap", "snake_skill_speed", "snake_skill_tail_speed",
          "snake_skill_money_range", "snake_skill_daily_money"}) {
        const ModelContainer* c = _manager.GetContainer(table);
        if (!c) continue;
        // With unique keys, a gap and an outside key come together: keys 1, 2 and 4 give n = 3, so
        // 4 is reported as outside 1..3 and level 3 as having no row.
        const int n = static_cast<int>(c->Count());
        for (std::int32_t key : c->Keys()) {
            if (key < 1 || key > n) {
                p.Add(table, c->GetLine(key),
                      fmt::format("skill level {} is outside 1..{} (the row count)", key, n));
            }
        }
        for (int level = 1; level <= n; ++level) {
            if (!c->Contains(level))
                p.Add(table, EndLine(*c), fmt::format("no row for skill level {}", level));
        }
    }
}

// Sign-in gifts: days 1 to 7.
void TableValidator::CheckLoginAward(Problems& p) const {
    const ModelContainer* c = _manager.GetContainer("loginAward");
    if (!c) return;
    // Missing days and surplus keys need separate passes: a table with days 1 to 6 and 8 gets one
    // message for day 7 here and one for day 8 below.
    for (int day = 1; day <= 7; ++day) {
        if (!c->Contains(day)) p.Add("loginAward", EndLine(*c), fmt::format("no gift for day {}", day));
    }
    for (std::int32_t key : c->Keys()) {
        if (key < 1 || key > 7) p.Add("loginAward", c->GetLine(key), fmt::format("day {} is not 1..7", key));
    }
}

// Props: the effects read the row of their kind's id (its place in the kinds table) and act by
// the kind word.
std::optional<std::set<int>> TableValidator::CheckProps(Problems& p) const {
    const ModelContainer* c = _manager.GetContainer("propitem");
    if (!c) return std::nullopt;
    std::set<int> ids;
    const int kinds = static_cast<int>(kPropKinds.size());
    for (const auto& [id, m] : c->GetModels<propitemModel>()) {
        ids.insert(id);
        if (!m) continue;
        if (id >= 0 && id < kinds && m->proptype != kPropKinds[static_cast<std::size_t>(id)].word) {
            p.Add("propitem", c->GetLine(id),
                  fmt::format("prop {} has kind \"{}\", the effects expect \"{}\"", id, m->proptype,
                              kPropKinds[static_cast<std::size_t>(id)].word));
        }
        if (m->durationtime <= 0) p.Add("propitem", c->GetLine(id), fmt::format("prop {} lasts no time", id));
    }
    for (int id = 0; id < kinds; ++id) {
        if (!c->Contains(id))
            p.Add(
                "propitem", EndLine(*c),
                fmt::format("no row for prop {} \"{}\"", id, kPropKinds[static_cast<std::size_t>(id)].word));
    }
    return ids;
}

// Levels: "Level" defines them; every other per-level table must cover each, and each level's
// waves must be sound.
void TableValidator::CheckLevelCoverage(Problems& p) const {
    const ModelContainer* levels = _manager.GetContainer("Level");
    if (!levels) return;
    const ModelContainer* awards = _manager.GetContainer("level_award");
    const ModelContainer* stones = _manager.GetContainer("Stone");
    const int maxLevel = static_cast<int>(levels->Count());
    for (int level = 1; level <= maxLevel; ++level) {
        if (!levels->Contains(level)) {
            p.Add("Level", EndLine(*levels), fmt::format("no row for level {} ({} rows)", level, maxLevel));
        }
        if (awards && !awards->Contains(level)) {
            p.Add("level_award", EndLine(*awards), fmt::format("no row for level {}", level));
        }
        if (stones && !stones->Contains(level)) {
            p.Add("Stone", EndLine(*stones), fmt::format("no row for level {}", level));
        }
        const std::string waves = "Level_" + std::to_string(level);
        const ModelContainer* w = _manager.GetContainer(waves);
        if (!w) {
            // A wave table of the load list that failed to load has its own error already.
            const auto& all = ModelManager::fileList();
            if (std::find(all.begin(), all.end(), waves) == all.end())
                p.Add(waves, 0, fmt::format("level {} has no wave table", level));
            continue;
        }
        bool hasWave1 = false;
        for (const auto& [key, m] : w->GetModels<Level_1Model>()) {
            if (!m) continue;
            hasWave1 = hasWave1 || m->enemyWave == 1;
            if (!IsOneOf(kMonsterSizes, m->enemySize)) {
                p.Add(waves, w->GetLine(key),
                      fmt::format("monster {} has size \"{}\", not {}", key, m->enemySize,
                                  OrList(kMonsterSizes)));
            }
            if (m->enemtType.empty()) {
                p.Add(waves, w->GetLine(key), fmt::format("monster {} has no type", key));
            } else if (!IsOneOf(kMonsterTypes, m->enemtType)) {
                p.Add(waves, w->GetLine(key),
                      fmt::format("monster {} has type \"{}\", not {}", key, m->enemtType,
                                  OrList(kMonsterTypes)));
            }
            if (m->enemyBlood <= 0)
                p.Add(waves, w->GetLine(key), fmt::format("monster {} has no hit points", key));
            if (m->enemyWave < 1)
                p.Add(waves, w->GetLine(key),
                      fmt::format("monster {} is in wave {}; waves start at 1", key, m->enemyWave));
        }
        if (!hasWave1) p.Add(waves, EndLine(*w), fmt::format("level {} has no monster in wave 1", level));
    }
}

void TableValidator::CheckLevelRows(Problems& p, const std::optional<std::set<int>>& propIds) const {
    const ModelContainer* levels = _manager.GetContainer("Level");
    if (!levels) return;
    const int maxLevel = static_cast<int>(levels->Count());
    for (const auto& [key, m] : levels->GetModels<LevelModel>()) {
        if (!m) continue;
        const int line = levels->GetLine(key);
        if (key < 1 || key > maxLevel) {
            p.Add("Level", line, fmt::format("level {} is outside 1..{} (the row count)", key, maxLevel));
        }
        auto items = m->GetItemAmount();
        if (!items) {
            p.Add("Level", line,
                  fmt::format("level {}: item_amount \"{}\" is not id_count entries separated by \"/\"", key,
                              m->item_amount));
        } else if (propIds) {
            for (const auto& [id, count] : *items) {
                if (!propIds->count(id))
                    p.Add("Level", line,
                          fmt::format("level {} names prop {}, which has no \"propitem\" row", key, id));
            }
        }
        // One message covers both fields, so a row with both wrong is reported once.
        if (!LevelModel::FirstValue(m->enemyBlood) || !LevelModel::FirstValue(m->enemyAttack)) {
            p.Add("Level", line,
                  fmt::format("level {}: enemyBlood and enemyAttack must start with a number", key));
        }
    }
}

void TableValidator::CheckStones(Problems& p, const std::optional<std::set<int>>& propIds) const {
    const ModelContainer* stones = _manager.GetContainer("Stone");
    if (!stones) return;
    for (const auto& [key, m] : stones->GetModels<StoneModel>()) {
        if (!m) continue;
        const int line = stones->GetLine(key);
        std::string why;
        auto entries = m->GetEntries(&why);
        if (!entries) {
            p.Add("Stone", line, fmt::format("level {}: {}", key, why));
            continue;
        }
        for (const auto& e : *entries) {
            if (e.propId >= 0 && propIds && !propIds->count(e.propId))
                p.Add("Stone", line,
                      fmt::format("level {} names prop {}, which has no \"propitem\" row", key, e.propId));
            if (e.enemtType.empty()) continue;
            if (!IsOneOf(kMonsterSizes, e.enemySize)) {
                p.Add("Stone", line,
                      fmt::format("level {}: a hidden monster has size \"{}\"", key, e.enemySize));
            }
            if (e.enemyBlood <= 0 || e.enemyBlood != static_cast<float>(static_cast<int>(e.enemyBlood))) {
                p.Add(
                    "Stone", line,
                    fmt::format("level {}: a hidden monster's hit points {} are not a whole positive number",
                                key, e.enemyBlood));
            }
        }
    }
}

std::vector<std::string> TableValidator::CheckAssets(const std::filesystem::path& assetsDir) {
    ModelManager manager;
    manager.SetAssetsDir(assetsDir);
    if (auto err = manager.InitSystemData()) return {err->ToString()};
    // The validator only borrows the local manager; the returned strings are independent of it, so
    // nothing refers to the manager once this returns.
    return TableValidator(manager).Validate();
}

}  // namespace Tables
