#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TableTestUtil.h"
#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/PropKinds.h"
#include "tables/StoneModel.h"
#include "tables/TableValidator.h"

using namespace Tables;
using TablesTest::CrLf;

namespace {

// A complete, consistent two-level data set; each case below breaks one thing in it.
std::map<std::string, std::string> ValidTables() {
    std::map<std::string, std::string> t;
    const auto put = [&](const std::string& name, std::initializer_list<std::string_view> rows) {
        std::string text = CrLf({"##", "#type", "#note"});
        for (auto r : rows) {
            text += r;
            text += "\r\n";
        }
        t["DataTables/" + name] = text;
    };
    put("Level", {",1,72,9/9,4/4,8,10,germ:100,small:100,0.86,50/50,0_1",
                  ",2,81,18/9,4/4,8,10,germ:100,small:100,1.08,50/50,2_1/5_2"});
    put("Level_1", {",1,germ,small,9,0.86,1", ",2,germ,small,9,0.86,2"});
    put("Level_2", {",1,germ,small,9,0.86,1", ",2,germ,middle,18,1.08,2"});
    put("level_award", {",1,512,1536,512", ",2,530,1590,530"});
    put("loginAward", {",1,0,100", ",2,0,150", ",3,1,5", ",4,0,200", ",5,0,300", ",6,1,10", ",7,1,20"});
    // One row per kind of the kinds table.
    std::string props = CrLf({"##", "#type", "#note"});
    for (std::size_t id = 0; id < kPropKinds.size(); ++id)
        props += fmt::format(",{},{},2,10,10,p,up,i\r\n", id, kPropKinds[id].word);
    t["DataTables/propitem"] = props;
    for (const char* s : {"hp", "ap", "speed", "tail_speed", "money_range", "daily_money"}) {
        put(std::string("snake_skill_") + s, {",1,10,600", ",2,11,665", ",3,12,0"});
    }
    put("Stone", {",1,0,,,,,,", ",2,2,3_4#-5.5_6,stone#germ,stone#small,stone#9,stone#0.9,4#stone"});
    return t;
}

// Returns the validator's problems for the valid set after the change. A table the change erases
// is not loaded at all, as the loop walks the map that is left.
std::vector<std::string> ValidateWith(
    const std::function<void(std::map<std::string, std::string>&)>& change) {
    TablesTest::MemoryTables tables;
    tables.texts = ValidTables();
    change(tables.texts);
    ModelManager manager;
    // The manager's reader keeps a pointer to the texts, so the tables must live as long as the
    // manager reads.
    tables.Install(manager);
    for (const auto& [path, text] : tables.texts) {
        const std::string name = path.substr(std::string("DataTables/").size());
        auto err = manager.LoadCsvData(name);
        // The streamed part is evaluated only on failure, so the error is not dereferenced when
        // there is none.
        EXPECT_FALSE(err.has_value()) << err->ToString();
    }
    return TableValidator(manager).Validate();
}

// Changes the first match only. A text that is not found fails the test, so a case cannot pass
// with its table unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    auto p = text.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    text.replace(p, from.size(), to);
}

}  // namespace

TEST(TableValidator, ConsistentTablesHaveNoProblems) {
    const auto problems = ValidateWith([](auto&) {});
    // front() is reached only when the expectation fails, which means the list has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(TableValidator, EachBrokenRuleIsOneProblemWithFileAndLine) {
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, std::string>&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"skill level gap",
         [](auto& t) { Replace(t["DataTables/snake_skill_ap"], ",2,11,665", ",4,11,665"); },
         {"DataTables/snake_skill_ap.csv:5: skill level 4 is outside 1..3 (the row count)",
          "DataTables/snake_skill_ap.csv:7: no row for skill level 2"}},
        {"sign-in day missing",
         [](auto& t) { Replace(t["DataTables/loginAward"], ",7,1,20\r\n", ""); },
         {"DataTables/loginAward.csv:10: no gift for day 7"}},
        {"reward row missing",
         [](auto& t) { Replace(t["DataTables/level_award"], ",2,530,1590,530\r\n", ""); },
         {"DataTables/level_award.csv:5: no row for level 2"}},
        {"stone row missing",
         [](auto& t) { Replace(t["DataTables/Stone"], ",1,0,,,,,,\r\n", ""); },
         {"DataTables/Stone.csv:5: no row for level 1"}},
        {"level prop unknown",
         [](auto& t) { Replace(t["DataTables/Level"], "2_1/5_2", "2_1/9_2"); },
         {"DataTables/Level.csv:5: level 2 names prop 9, which has no \"propitem\" row"}},
        {"stone prop unknown",
         [](auto& t) { Replace(t["DataTables/Stone"], "4#stone", "7#stone"); },
         {"DataTables/Stone.csv:5: level 2 names prop 7, which has no \"propitem\" row"}},
        {"stone list short",
         [](auto& t) { Replace(t["DataTables/Stone"], "stone#small,", "stone,"); },
         {"DataTables/Stone.csv:5: level 2: enemySize lists 1 stones, num says 2"}},
        {"bad item_amount",
         [](auto& t) { Replace(t["DataTables/Level"], ",0_1", ",zero"); },
         {"DataTables/Level.csv:4: level 1: item_amount \"zero\" is not id_count entries separated by "
          "\"/\""}},
        {"prop kind wrong",
         [](auto& t) { Replace(t["DataTables/propitem"], ",3,tailspeed", ",3,tail"); },
         {"DataTables/propitem.csv:7: prop 3 has kind \"tail\", the effects expect \"tailspeed\""}},
        {"wave size word",
         [](auto& t) { Replace(t["DataTables/Level_2"], "germ,middle", "germ,medium"); },
         {"DataTables/Level_2.csv:5: monster 2 has size \"medium\", not small, middle, big or huge"}},
        {"wave type word",
         [](auto& t) { Replace(t["DataTables/Level_2"], "germ,middle", "gem,middle"); },
         {"DataTables/Level_2.csv:5: monster 2 has type \"gem\", not germ, sticky, bomber or splitter"}},
        {"no wave 1",
         [](auto& t) { Replace(t["DataTables/Level_1"], ",0.86,1\r", ",0.86,3\r"); },
         {"DataTables/Level_1.csv:6: level 1 has no monster in wave 1"}},
        // A table that did not load is the loader's problem; nothing that follows from its absence
        // is reported on top.
        {"wave table not loaded", [](auto& t) { t.erase("DataTables/Level_2"); }, {}},

        {"duplicate key",
         [](auto& t) { t["DataTables/Level_1"] += ",1,germ,big,27,1,1\r\n"; },
         {"DataTables/Level_1.csv:6: row key 1 repeats line 4; this row is ignored"}},
        {"hatched hit points",
         [](auto& t) { Replace(t["DataTables/Stone"], "stone#9,", "stone#9.5,"); },
         {"DataTables/Stone.csv:5: level 2: a hidden monster's hit points 9.5 are not a whole positive "
          "number"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidateWith(c.change), c.expected) << c.what;
    }
}

TEST(TableModels, HelpersReadTheListColumns) {
    StoneModel stone;
    // Nine cells as in a "Stone" row, the first being the empty one before the leading comma. The
    // lists mix "stone" and empty entries: a type of "stone" reads as empty, and empty hit points
    // or an empty prop read as -1.
    const std::string_view cells[] = {"",     "3",   "2",         "1.5_-2#-3_4", "stone#germ",
                                      "#big", "#40", "stone#2.5", "stone#"};
    stone.initModel(cells);
    std::string why;
    auto entries = stone.GetEntries(&why);
    ASSERT_TRUE(entries.has_value()) << why;
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_FLOAT_EQ((*entries)[0].x, 1.5f);
    EXPECT_FLOAT_EQ((*entries)[0].z, -2.0f);
    EXPECT_TRUE((*entries)[0].enemtType.empty());
    EXPECT_FLOAT_EQ((*entries)[0].enemyBlood, -1.0f);
    EXPECT_EQ((*entries)[1].enemtType, "germ");
    EXPECT_FLOAT_EQ((*entries)[1].enemyBlood, 40.0f);
    EXPECT_EQ((*entries)[1].propId, -1);

    LevelModel level;
    // An entry with more than two parts gives its first and last: "1_x_4" reads as {1, 4}.
    level.item_amount = "3_2/5_1/1_x_4";
    auto items = level.GetItemAmount();
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(*items, (std::vector<std::pair<int, int>>{{3, 2}, {5, 1}, {1, 4}}));
    EXPECT_EQ(LevelModel::FirstValue("12.5/3/4"), 12.5);
    EXPECT_FALSE(LevelModel::FirstValue("").has_value());

    // The split skill and the stone hatcher build a wave row from seven cells.
    Level_1Model child;
    const std::string_view seven[] = {"", "1", "splitter", "middle", "40", "2.5", "1"};
    child.initModel(seven);
    EXPECT_EQ(child.enemySize, "middle");
    EXPECT_EQ(child.enemyBlood, 40);
    EXPECT_FLOAT_EQ(child.enemyAttack, 2.5f);
}
