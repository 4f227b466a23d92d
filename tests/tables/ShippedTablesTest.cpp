/*
 * Tests the table files in the assets folder as a whole: their format, their agreement with each
 * other and with the generator script, and the balance of the game they describe. One manager
 * loads the tables once and is shared by the tests, which only read from it. Some tests go back to
 * the raw files, because line ends and generated bytes are no longer visible in loaded rows. The
 * balance tests replay simple rules for buying skills against the monsters of each level, so
 * changing a price, reward or monster value can fail a test that does not mention that table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "TableTestUtil.h"
#include "tables/LevelCount.h"
#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/StoneModel.h"
#include "tables/TableValidator.h"
#include "tables/level_awardModel.h"
#include "tables/snake_skill_apModel.h"
#include "tables/snake_skill_hpModel.h"

using namespace Tables;

namespace {

std::filesystem::path TablesDir() {
    return TablesTest::SourceDir() / "assets" / "DataTables";
}

// Binary mode keeps CR and LF as stored, which the byte comparisons depend on. A file that cannot
// be opened gives an empty string instead of an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped tables, loaded once for the whole suite.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manager = new ModelManager();
        manager->SetAssetsDir(TablesTest::SourceDir() / "assets");
        // An assertion here would not stop the tests from running, so the load error is stored and
        // SetUp checks it before each one.
        loadError = manager->InitSystemData();
    }
    static void TearDownTestSuite() {
        delete manager;
        manager = nullptr;
    }
    // A failed load ends each test here, before its body looks up rows that may not have been
    // loaded.
    void SetUp() override { ASSERT_FALSE(loadError.has_value()) << loadError->ToString(); }

    // The level must have a row in the table, because the result of the lookup is used without a
    // null check. The same holds for Hp.
    static int Ap(int level) {
        return manager->getModel<snake_skill_apModel>("snake_skill_ap", level)->ap_value;
    }
    static int Hp(int level) {
        return manager->getModel<snake_skill_hpModel>("snake_skill_hp", level)->hp_value;
    }
    // Returns the rows in file order, which the first-level test relies on when it treats the last
    // monster differently. The pointers refer to rows of the shared manager and must not be used
    // after the suite is torn down.
    static std::vector<const Level_1Model*> Monsters(int level) {
        std::vector<const Level_1Model*> out;
        for (const auto& [key, m] : manager->getModels<Level_1Model>("Level_" + std::to_string(level)))
            out.push_back(m);
        return out;
    }

    static ModelManager* manager;
    static std::optional<TableError> loadError;
};

ModelManager* ShippedTables::manager = nullptr;
std::optional<TableError> ShippedTables::loadError;

}  // namespace

TEST_F(ShippedTables, AllTablesLoadAndAgreeWithEachOther) {
    for (const auto& name : ModelManager::fileList()) EXPECT_TRUE(manager->IsLoaded(name)) << name;
    EXPECT_EQ(manager->GetContainer("Level")->Count(), 200u);
    const auto problems = TableValidator(*manager).Validate();
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

// Checks both directions, that LF follows each CR and that CR precedes each LF, so a lone one of
// either kind fails with its byte offset. The last two bytes must be a line end as well.
TEST_F(ShippedTables, FilesEndLinesWithCrLfOnly) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TablesDir())) {
        ++files;
        const std::string text = ReadFile(entry.path());
        ASSERT_FALSE(text.empty()) << entry.path();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << entry.path() << " at " << i;
            }
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << entry.path() << " at " << i;
            }
        }
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << entry.path();
    }
    // An exact count catches stray files as well as missing ones, so adding or removing a table
    // means changing this number.
    EXPECT_EQ(files, 211u);
}

TEST_F(ShippedTables, RegeneratingChangesNothing) {
    // The process id keeps test runs that happen at the same time from sharing a folder, and the
    // removal clears what an earlier run with the same id may have left.
    const auto out = std::filesystem::temp_directory_path() / ("ls_tablegen_" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const auto script = TablesTest::SourceDir() / "tools" / "tablegen" / "tablegen.py";
    // The quotes keep paths with blanks in one piece for the shell. The command needs python3 on
    // the search path, and a nonzero exit status ends the test here.
    const std::string cmd = "python3 '" + script.string() + "' --out '" + (out / "DataTables").string() +
                            "' --design '" + (out / "level_design.csv").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::set<std::string> generated;
    for (const auto& entry : std::filesystem::directory_iterator(out / "DataTables")) {
        const std::string name = entry.path().filename().string();
        generated.insert(name);
        // A generated file that is not among the shipped ones reads as empty text there and so
        // counts as a difference.
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(TablesDir() / name))
            << name << " differs from the generator's output";
    }
    // The loop above cannot notice a shipped file that the generator no longer writes, so this one
    // compares the names the other way round.
    for (const auto& entry : std::filesystem::directory_iterator(TablesDir())) {
        EXPECT_TRUE(generated.count(entry.path().filename().string())) << entry.path() << " is not generated";
    }
    EXPECT_EQ(ReadFile(out / "level_design.csv"),
              ReadFile(TablesTest::SourceDir() / "tools" / "tablegen" / "level_design.csv"));
    std::filesystem::remove_all(out);
}

TEST_F(ShippedTables, FirstLevelIsGentleAndEveryFifthHasABossInWaveTwo) {
    const auto first = Monsters(1);
    ASSERT_FALSE(first.empty());
    // With a base attack of A, all but the last monster have at most A hit points, and the last
    // one has more than A but at most 2A. Eighteen times the attack of any of them stays below the
    // player's base hit points.
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto* m = first[i];
        if (i + 1 < first.size()) {
            EXPECT_EQ(m->enemySize, "small");
            EXPECT_LE(m->enemyBlood, Ap(1)) << "one loop with base attack kills a first-level monster";
        } else {
            // The last one shows the colour tell: it takes exactly two loops.
            EXPECT_EQ(m->enemySize, "middle");
            EXPECT_GT(m->enemyBlood, Ap(1));
            EXPECT_LE(m->enemyBlood, 2 * Ap(1));
        }
        EXPECT_LE(m->enemyWave, 2);
        EXPECT_LT(18 * m->enemyAttack, Hp(1));
    }
    for (int level = 1; level <= Tables::kLevelCount; ++level) {
        int huge = 0;
        for (const auto* m : Monsters(level)) {
            if (m->enemySize != "huge") continue;
            ++huge;
            EXPECT_EQ(m->enemyWave, 2) << "level " << level;
        }
        // Levels 5, 10, 15 and so on need exactly one huge monster; level 6, for example, must
        // have none.
        EXPECT_EQ(huge, level % 5 == 0 ? 1 : 0) << "level " << level;
    }
}

TEST_F(ShippedTables, EveryPropKindAppearsOnMonstersAndInStones) {
    std::set<int> onMonsters;
    std::set<int> inStones;
    int hiddenMonsters = 0;
    for (const auto& [level, m] : manager->getModels<LevelModel>("Level")) {
        const auto items = m->GetItemAmount();
        ASSERT_TRUE(items.has_value()) << level;
        for (const auto& [id, count] : *items) onMonsters.insert(id);
    }
    for (const auto& [level, s] : manager->getModels<StoneModel>("Stone")) {
        const auto entries = s->GetEntries();
        ASSERT_TRUE(entries.has_value()) << level;
        for (const auto& e : *entries) {
            // A negative id marks a stone entry without a prop. Only entries with a monster type
            // count as hidden monsters.
            if (e.propId >= 0) inStones.insert(e.propId);
            if (!e.enemtType.empty()) ++hiddenMonsters;
        }
    }
    const std::set<int> all{0, 1, 2, 3, 4, 5};
    // Comparing whole sets also rejects an id outside 0 to 5, not just a missing one.
    EXPECT_EQ(onMonsters, all);
    EXPECT_EQ(inStones, all);
    EXPECT_GT(hiddenMonsters, 100);
}

// A player who passes each level once without videos and spends every coin on the skill that
// lags furthest behind must meet no regular monster needing more than four loops, and must
// survive a dozen bites of the strongest one, on every level.
TEST_F(ShippedTables, RewardsAndPricesKeepASteadyPlayerProgressing) {
    struct Skill {
        const char* table;
        int level = 1;
        double perGameLevel;
    };
    // The order matters: the code below takes entry 0 as attack and entry 1 as hit points. The
    // rates are written as 1.0 / 3 and 1.0 / 4 because integer division would make them 0.
    std::vector<Skill> skills{{"snake_skill_ap", 1, 1.0 / 3},      {"snake_skill_hp", 1, 1.0 / 4},
                              {"snake_skill_speed", 1, 0.1},       {"snake_skill_tail_speed", 1, 0.1},
                              {"snake_skill_money_range", 1, 0.1}, {"snake_skill_daily_money", 1, 0.1}};
    // The price column (the last one) of each skill table, by level.
    std::map<std::string, std::vector<long long>> prices;
    for (const auto& s : skills) {
        const std::string text = ReadFile(TablesDir() / (std::string(s.table) + ".csv"));
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line, '\r')) {
            // Splitting at CR leaves the LF of the previous line at the front of the next, so it
            // is removed first. After the final line end only that LF remains, which becomes an
            // empty line and is skipped.
            if (!line.empty() && line[0] == '\n') line.erase(0, 1);
            // The count goes up before the test for an empty line, so the first three lines are
            // passed over as headers whatever they contain.
            if (++n <= 3 || line.empty()) continue;
            prices[s.table].push_back(std::stoll(line.substr(line.rfind(',') + 1)));
        }
    }
    long long coins = 0;
    for (int level = 1; level <= Tables::kLevelCount; ++level) {
        const auto monsters = Monsters(level);
        int maxHp = 0;
        float maxAttack = 0;
        for (const auto* m : monsters) {
            if (m->enemySize == "huge") continue;
            maxHp = std::max(maxHp, m->enemyBlood);
            maxAttack = std::max(maxAttack, m->enemyAttack);
        }
        // The level is checked with the skills bought so far; its own reward is added only
        // afterwards, as a player would receive it.
        const int ap = Ap(skills[0].level);
        const int hp = Hp(skills[1].level);
        EXPECT_LE(maxHp, 4 * ap) << "level " << level << " with attack level " << skills[0].level;
        EXPECT_GE(hp, 12 * maxAttack) << "level " << level << " with hit-point level " << skills[1].level;

        coins += manager->getModel<level_awardModel>("level_award", level)->coin_award;
        // Buys one skill level per pass until nothing more can be bought. This comes to an end
        // because each purchase raises a level and levels are capped by the length of the price
        // list.
        while (true) {
            Skill* best = nullptr;
            double worst = 1e9;
            for (auto& s : skills) {
                const auto& p = prices[s.table];
                // Index level - 1 holds the price of the step to the next level, so level 1 pays
                // the first price and a skill at the last row cannot go higher. A skill that costs
                // too much is passed over, and the coins may go to one that lags less.
                if (s.level >= static_cast<int>(p.size()) || p[static_cast<std::size_t>(s.level - 1)] > coins)
                    continue;
                // The other skills may be at most five levels ahead of attack: with attack at 10,
                // a skill that has reached 15 is not raised further.
                if (&s != &skills[0] && s.level >= skills[0].level + 5) continue;
                // The lead is the distance from the planned level, and the smallest one wins.
                // After level 30 attack should be at 1 + 30 / 3 = 11, so at 9 its lead is -2 and
                // it is bought before a skill with a lead of -0.5.
                const double lead = s.level - (1 + level * s.perGameLevel);
                if (lead < worst) {
                    worst = lead;
                    best = &s;
                }
            }
            if (!best) break;
            coins -= prices[best->table][static_cast<std::size_t>(best->level - 1)];
            ++best->level;
        }
    }
    EXPECT_GE(skills[0].level, 50);
}

TEST_F(ShippedTables, PreLevelWarningMarksTheHardLevelsForAnOnSchedulePlayer) {
    std::vector<int> warned;
    std::vector<int> hard;
    for (int level = 1; level <= 40; ++level) {
        const auto* row = manager->getModel<LevelModel>("Level", level);
        const double monsterHp = *LevelModel::FirstValue(row->enemyBlood);
        const double monsterAttack = *LevelModel::FirstValue(row->enemyAttack);
        // Skill levels a player owns when reaching this level on schedule.
        const int apLevel = 1 + (level - 1) / 3;
        const int hpLevel = 1 + (level - 1) / 4;
        if (monsterHp >= 3 * Ap(apLevel) || 18 * monsterAttack >= Hp(hpLevel)) warned.push_back(level);
        // Up to level 40 this gives 5, 8, 10, 15, 18, 20, 25, 28, 30, 35, 38 and 40.
        if (level % 5 == 0 || level % 10 == 8) hard.push_back(level);
        // With base skills every level from the first boss on warns.
        if (level >= 5) {
            EXPECT_TRUE(monsterHp >= 3 * Ap(1) || 18 * monsterAttack >= Hp(1)) << level;
        }
    }
    // Both lists grow in level order, so comparing them finds a missing warning as well as one on
    // an easy level.
    EXPECT_EQ(warned, hard);
}
