#include <gtest/gtest.h>

#include <fstream>

#include "TableTestUtil.h"
#include "engine/core/Context.h"
#include "tables/LevelCount.h"
#include "tables/LevelModel.h"
#include "tables/Level_1Model.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"
#include "tables/propitemModel.h"

using namespace Tables;
using TablesTest::CrLf;

namespace {

// Cells count from 0 at the "##" cell, which puts the row key at 1, enemyBlood at 4 and enemyWave
// at 6. The column numbers expected by the error tests follow from this order.
const std::string kWaveHeader = "##,index,enemtType,enemySize,enemyBlood,enemyAttack,enemyWave";

// Reads a wave-table text and returns the keys in row order; fails the test on a load error.
std::vector<int> KeysOf(const std::string& text, const std::string& name = "Level_3") {
    std::optional<TableError> err;
    // The name selects the row type: "Level_" followed by a number gives wave rows, which are read
    // as Level_1Model.
    ModelContainer c = ModelManager::FormatMetaData(text, name, &err);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a vector.
    EXPECT_FALSE(err.has_value()) << (err ? err->ToString() : "");
    return c.Keys();
}

std::string WaveText(const std::string& lineEnd) {
    std::string s;
    for (const char* l : {"##,index,enemtType,enemySize,enemyBlood,enemyAttack,enemyWave", "#type", "#note",
                          ",1,germ,small,9,0.8,1", ",2,germ,middle,18,1,1", ",3,germ,big,27,1.2,2"}) {
        s += l;
        s += lineEnd;
    }
    return s;
}

}  // namespace

TEST(KeyedRowReading, LineEndsCrAndCrLfReadTheSameRowsLfAloneIsOneLine) {
    EXPECT_EQ(KeysOf(WaveText("\r\n")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(KeysOf(WaveText("\r")), (std::vector<int>{1, 2, 3}));
    // Without CR the whole text is a single line, which is the first header line.
    EXPECT_TRUE(KeysOf(WaveText("\n")).empty());
    // A stray LF inside a CR-ended text is removed, not treated as a line end.
    EXPECT_EQ(KeysOf(WaveText("\r\n") + ",4,germ,sm\nall,9,0.8,1\r"), (std::vector<int>{1, 2, 3, 4}));
}

// Skipped rows raise no error. The marker is looked for in the trimmed first cell, but a key
// counts as absent only when its cell is truly empty: ",,germ" is skipped here, while a key cell
// holding one blank fails the load in BadCellsFailTheLoadNamingTableLineAndColumn.
TEST(KeyedRowReading, SkipsBlankCommentAndKeylessRows) {
    const std::string text = CrLf({kWaveHeader, "#type", "#note",
                                   "",                              // empty
                                   "   \t ",                        // blanks only: one cell
                                   "#,1,germ,small,9,1,1",          // comment marker
                                   "  #old,2,germ,small,9,1,1",     // marker after trimming
                                   ",,germ,small,9,1,1",            // empty key, other cells filled
                                   "solo",                          // fewer than two cells
                                   "a#b,3,germ,small,9,1,1",        // "#" not first: a data row
                                   " # spaced,4,germ,small,9,1,1",  // "#" after trimming the cell
                                   ",5,germ,small,9,1,1"});
    // The comment rows carry the otherwise unused keys 1, 2 and 4, so a row that slipped through
    // would show up in this list.
    EXPECT_EQ(KeysOf(text), (std::vector<int>{3, 5}));
}

TEST(KeyedRowReading, FirstRowOfAKeyWinsAndLaterOnesAreRecorded) {
    const std::string text = CrLf({kWaveHeader, "#", "#", ",3,germ,small,9,1,1", ",4,germ,small,8,1,1",
                                   ",3,bomber,big,99,5,2", ",3,notanumber,x,y,z,w"});
    std::optional<TableError> err;
    ModelContainer c = ModelManager::FormatMetaData(text, "Level_9", &err);
    ASSERT_FALSE(err.has_value()) << err->ToString();
    ASSERT_NE(c.GetModel<Level_1Model>(3), nullptr);
    EXPECT_EQ(c.GetModel<Level_1Model>(3)->enemtType, "germ");
    EXPECT_EQ(c.GetModel<Level_1Model>(3)->enemyBlood, 9);
    EXPECT_EQ(c.Keys(), (std::vector<int>{3, 4}));
    EXPECT_EQ(c.GetLine(3), 4);
    ASSERT_EQ(c.Duplicates().size(), 2u);
    EXPECT_EQ(c.Duplicates()[0], (std::pair<std::int32_t, int>{3, 6}));
}

TEST(KeyedRowReading, BadCellsFailTheLoadNamingTableLineAndColumn) {
    struct Case {
        std::string row;
        int column;
        std::string says;
    };
    // The column is the zero-based cell index. 2147483648 is one more than the largest 32-bit
    // signed integer, so overflow fails like any other bad key. The last row has cells 0 to 5, and
    // the missing enemyWave is therefore reported at index 6.
    const std::vector<Case> cases{
        {",x1,germ,small,9,1,1", 1, "row key \"x1\" is not an integer"},
        {", ,germ,small,9,1,1", 1, "row key \" \" is not an integer"},
        {",2147483648,germ,small,9,1,1", 1, "not an integer"},
        {",7,germ,small,nine,1,1", 4, "enemyBlood \"nine\" is not an integer"},
        {",7,germ,small,9,1.5.2,1", 5, "enemyAttack \"1.5.2\" is not a number"},
        {",7,germ,small,9,1", 6, "enemyWave is missing: the row has only 6 cells"},
    };
    for (const auto& c : cases) {
        const std::string text = CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1", c.row});
        std::optional<TableError> err;
        ModelManager::FormatMetaData(text, "Level_12", &err);
        ASSERT_TRUE(err.has_value()) << c.row;
        EXPECT_EQ(err->file, "DataTables/Level_12.csv");
        EXPECT_EQ(err->line, 5) << c.row;
        EXPECT_EQ(err->column, c.column) << c.row;
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test;
        // the column number and message that follow differ from case to case.
        EXPECT_EQ(err->ToString().rfind("DataTables/Level_12.csv:5: column ", 0), 0u) << err->ToString();
    }
}

TEST(KeyedRowReading, NumbersAllowSurroundingBlanksAndTextCellsKeepThem) {
    // Blanks and tabs around a number are ignored, and a leading plus sign and an exponent are
    // accepted: "  +7 " is key 7 and "  -0.5e1 " is -5. Text is kept as written, so " germ " would
    // not compare equal to "germ".
    const std::string text = CrLf({kWaveHeader, "#", "#", ",  +7 , germ ,small, 12 ,  -0.5e1 ,\t2"});
    std::optional<TableError> err;
    ModelContainer c = ModelManager::FormatMetaData(text, "Level_1", &err);
    ASSERT_FALSE(err.has_value()) << err->ToString();
    const auto* m = c.GetModel<Level_1Model>(7);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->enemtType, " germ ");
    EXPECT_EQ(m->enemyBlood, 12);
    EXPECT_FLOAT_EQ(m->enemyAttack, -5.0f);
    EXPECT_EQ(m->enemyWave, 2);
}

// Gives each test a fresh manager that reads from an in-memory source instead of the disk. Install
// connects the two before the test body runs, and texts added afterwards are still found.
class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override { tables.Install(manager); }

    // The source is keyed by folder and table name without an extension, although error messages
    // name the table with ".csv". Putting a text under a name already in use overwrites the
    // earlier text, but a loaded table changes only with the next LoadCsvData.
    void Put(const std::string& name, const std::string& text) { tables.texts["DataTables/" + name] = text; }

    ModelManager manager;
    TablesTest::MemoryTables tables;
};

TEST_F(ModelManagerTest, LookupIgnoresLetterCaseAndChecksTheRowType) {
    Put("Level", CrLf({"##", "#", "#", ",1,72,9/9,4/4,8,10,germ:100,small:100,0.86,50/50,0_1"}));
    Put("Level_7",
        CrLf({kWaveHeader, "#", "#", ",5,germ,small,9,1,1", ",2,germ,big,27,1,2", ",9,bomber,small,9,1,2"}));
    ASSERT_FALSE(manager.LoadCsvData("Level").has_value());
    ASSERT_FALSE(manager.LoadCsvData("Level_7").has_value());

    for (const char* name : {"Level", "LEVEL", "level"}) {
        const LevelModel* m = manager.getModel<LevelModel>(name, 1);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->item_amount, "0_1");
    }
    EXPECT_EQ(manager.getModel<LevelModel>("Level", 2), nullptr);
    EXPECT_EQ(manager.getModel<LevelModel>("Stone", 1), nullptr);
    EXPECT_EQ(manager.getModel<LevelModel>("Level_7", 5), nullptr);  // rows of a wave table

    const auto rows = manager.getModels<Level_1Model>("level_7");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, 5);
    EXPECT_EQ(rows[1].first, 2);
    EXPECT_EQ(rows[2].first, 9);
    EXPECT_EQ(rows[2].second->enemtType, "bomber");
    EXPECT_TRUE(manager.getModels<Level_1Model>("Level_8").empty());
    const auto asLevels = manager.getModels<LevelModel>("Level_7");
    ASSERT_EQ(asLevels.size(), 3u);
    EXPECT_EQ(asLevels[0].second, nullptr);

    const auto groups = manager.getModelList<Level_1Model>("Level_7", "5;9|2;44|");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[1].size(), 1u);
    EXPECT_EQ(groups[1].at(0)->enemySize, "big");
    EXPECT_TRUE(groups[2].empty());
}

TEST_F(ModelManagerTest, RowTypeFollowsTheTableNameWithItsCase) {
    const std::string awardRow = CrLf({"##", "#", "#", ",1,500,1500,500"});
    Put("level_award", awardRow);
    ASSERT_FALSE(manager.LoadCsvData("level_award").has_value());
    // "level_award" starts with "level_" but is not a wave table.
    ASSERT_NE(manager.getModel<level_awardModel>("level_award", 1), nullptr);
    EXPECT_EQ(manager.getModel<level_awardModel>("level_award", 1)->coin_award, 500);

    Put("Mystery", awardRow);
    ASSERT_FALSE(manager.LoadCsvData("Mystery").has_value());
    // A name without a row type still counts as loaded, but its text yields no model, not even
    // through the base type.
    EXPECT_TRUE(manager.IsLoaded("mystery"));
    EXPECT_EQ(manager.getModel<BaseModel>("Mystery", 1), nullptr);
}

TEST_F(ModelManagerTest, InitSystemDataLoadsTheListAndStopsAtTheFirstFailure) {
    const auto& list = ModelManager::fileList();
    const std::size_t levels = Tables::kLevelCount;
    // One Level table, the wave tables and ten further tables make up the extra eleven. In text
    // order Level_10 and Level_100 come before Level_2, which is why Level_100 sits at position 3.
    ASSERT_EQ(list.size(), levels + 11);
    EXPECT_EQ(list[0], "Level");
    EXPECT_EQ(list[1], "Level_1");
    EXPECT_EQ(list[2], "Level_10");
    EXPECT_EQ(list[3], "Level_100");
    EXPECT_EQ(list[levels], "Level_99");  // the wave tables in text order
    EXPECT_EQ(list[levels + 1], "level_award");
    EXPECT_EQ(list[levels + 10], "Stone");

    Put("Level", CrLf({"##", "#", "#", ",1,72,9,4,8,10,a,b,1,c,0_1"}));
    Put("Level_1", CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1"}));
    Put("Level_10", CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1", ",2,germ,small,9,oops,1"}));
    Put("Level_100", CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1"}));

    auto err = manager.InitSystemData();
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->ToString(), "DataTables/Level_10.csv:5: column 5: enemyAttack \"oops\" is not a number");
    // Level, Level_1 and the failing Level_10 were read. Level_100 comes next in the list but was
    // not tried, although its text is there.
    EXPECT_EQ(*tables.reads, 3);
    EXPECT_TRUE(manager.IsLoaded("Level_1"));
    EXPECT_FALSE(manager.IsLoaded("Level_10"));
    EXPECT_FALSE(manager.IsLoaded("Level_100"));

    // With a name, only that table is loaded; carrying on through the list would fail, as the
    // following tables have no text here. A missing table is reported without a line or column.
    err = manager.InitSystemData("Level_100");
    EXPECT_FALSE(err.has_value());
    EXPECT_TRUE(manager.IsLoaded("Level_100"));

    err = manager.InitSystemData("Level_2");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->ToString(), "DataTables/Level_2.csv: table \"Level_2\" not found");
}

TEST_F(ModelManagerTest, ReloadingATableReplacesIt) {
    Put("propitem", CrLf({"##", "#", "#", ",0,speed,12,8,10,p,up,i"}));
    ASSERT_FALSE(manager.LoadCsvData("propitem").has_value());
    Put("propitem", CrLf({"##", "#", "#", ",1,mosterspeed,0.5,10,10,p,up,i"}));
    ASSERT_FALSE(manager.LoadCsvData("propitem").has_value());
    // Row 0 existed only in the first text, so finding nothing shows that a reload drops old rows
    // instead of merging them with the new ones. Key 0 itself is a valid key.
    EXPECT_EQ(manager.getModel<propitemModel>("propitem", 0), nullptr);
    ASSERT_NE(manager.getModel<propitemModel>("propitem", 1), nullptr);
    EXPECT_FLOAT_EQ(manager.getModel<propitemModel>("propitem", 1)->value, 0.5f);
}

TEST(ModelManagerInstance, EachContextHasItsOwnTables) {
    engine::Context outer;
    TablesTest::MemoryTables tables;
    tables.texts["DataTables/Level_1"] = CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1"});
    // Instance gives the manager of the current context, so the outer context must exist before
    // the source is installed.
    tables.Install(ModelManager::Instance());
    ASSERT_FALSE(ModelManager::Instance().LoadCsvData("Level_1").has_value());
    {
        // A nested context (the data check makes one) starts empty and leaves the outer one alone.
        engine::Context inner;
        EXPECT_FALSE(ModelManager::Instance().IsLoaded("Level_1"));
    }
    // Once the inner context is destroyed, Instance leads back to the outer manager with its table
    // still loaded.
    EXPECT_TRUE(ModelManager::Instance().IsLoaded("Level_1"));
}

TEST(ModelManagerFiles, DefaultSourceReadsCsvFilesUnderTheAssetsFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "ls_tables_files_test";
    std::filesystem::create_directories(dir / "DataTables");
    {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before the manager reads it. Binary mode keeps the CRLF line ends unchanged on
        // every platform.
        std::ofstream(dir / "DataTables" / "Level_4.csv", std::ios::binary)
            << CrLf({kWaveHeader, "#", "#", ",1,germ,small,9,1,1"});
    }
    ModelManager manager;
    manager.SetAssetsDir(dir);
    EXPECT_FALSE(manager.LoadCsvData("Level_4").has_value());
    EXPECT_NE(manager.getModel<Level_1Model>("Level_4", 1), nullptr);
    auto err = manager.LoadCsvData("Level_5");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->file, "DataTables/Level_5.csv");
    std::filesystem::remove_all(dir);
}

// A count from the data beyond its limit fails the row as it loads, so nothing downstream ever
// makes that many; the same row just under the limit loads.
TEST(KeyedRowReading, PropCountsBeyondTheLimitFailTheLevelRow) {
    const std::string header = CrLf({"##", "#", "#"});
    // The limit applies to the sum over the cell and is inclusive: 600 + 401 = 1001 fails, while
    // 600 + 400 = 1000 loads. 2000000000 still fits a 32-bit integer, so it is the limit that
    // rejects it and not the number conversion.
    for (const auto& [items, fails] : std::vector<std::pair<std::string, bool>>{
             {"0_2000000000", true}, {"1_600/2_401", true}, {"1_600/2_400", false}}) {
        const std::string text =
            header + ",1,72,9/9,4/4,8,10,germ:100,small:100,0.86,50/50," + items + "\r\n";
        std::optional<TableError> err;
        ModelManager::FormatMetaData(text, "Level", &err);
        ASSERT_EQ(err.has_value(), fails) << items;
        if (!fails) continue;
        EXPECT_EQ(
            err->ToString().rfind("DataTables/Level.csv:4: column 11: item_amount: a prop count of ", 0), 0u)
            << err->ToString();
        EXPECT_NE(err->message.find("more than the limit of 1000"), std::string::npos) << err->message;
    }
}
