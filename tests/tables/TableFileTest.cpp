#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Context.h"
#include "tables/TableFile.h"
#include "tables/TableObject.h"
#include "tables/TableUtil.h"

using namespace Tables;

namespace {

struct Report {
    TableFileExceptionType type;
    std::vector<std::string> args;
};

// Collects the global reports for one test; its listeners go with its context.
class TableFileTest : public ::testing::Test {
protected:
    // The listener stores into this fixture, and with it in place reported errors no longer raise.
    // Tests that expect a TableFileException leave this call out.
    void Listen() {
        TableFileStaticConfig::GlobalExceptionEvent().Add(
            [this](TableFileExceptionType t, const std::vector<std::string>& a) {
                reports.push_back({t, a});
            });
    }

    // Declared before the reports so that it is destroyed after them. It keeps the global
    // listeners of one test from reaching the next.
    engine::Context context;
    std::vector<Report> reports;
};

// An auto-parsed row: fields named after columns, one of a type with no parse operation and one
// without a column.
struct HeroRow : TableFileRow {
    using TableFileRow::TableFileRow;
    std::int32_t id = -1;
    std::string name;
    bool ok = false;
    float speed = 0;
    std::map<std::string, std::int32_t> bag;
    std::string pos;
    std::string missing;

    bool IsAutoParse() const override { return true; }
    const TableRowFields* AutoFields() const override {
        // The list is built once and shared by all rows of this type. Its order is also the order
        // in which fields are filled and problems reported, and "Vector3" replaces the type that
        // would otherwise follow from the field, to name one that cannot be parsed.
        static const TableRowFields fields = TableRowFields("HeroRow")
                                                 .Add("id", &HeroRow::id)
                                                 .Add("name", &HeroRow::name)
                                                 .Add("ok", &HeroRow::ok)
                                                 .Add("speed", &HeroRow::speed)
                                                 .Add("bag", &HeroRow::bag)
                                                 .Add("pos", &HeroRow::pos, "Vector3")
                                                 .Add("missing", &HeroRow::missing);
        return &fields;
    }
};

// A row that reads its own cells.
struct CountingRow : TableFileRow {
    using TableFileRow::TableFileRow;
    // Starts at -1, a count that no parsed row can have, so the test can tell that Parse really
    // ran.
    int parsedCells = -1;
    void Parse(const std::vector<std::string>& cells) override {
        parsedCells = static_cast<int>(cells.size());
    }
};

}  // namespace

TEST_F(TableFileTest, RowsAreNumberedFromOneAndBlankLinesUseNoNumber) {
    TableFileDefault t("id,key,name\rint,int,string\r\r   \r1,10,a\r \t\r2,20,b\r");
    EXPECT_EQ(t.GetRowCount(), 2);
    EXPECT_EQ(t.GetColumnCount(), 3);
    EXPECT_EQ(t.HeaderNames(), (std::vector<std::string>{"id", "key", "name"}));
    ASSERT_NE(t.GetRow(1), nullptr);
    EXPECT_EQ(t.GetRow(1)->GetString(2), "a");
    EXPECT_EQ(t.GetRow(2)->RowNumber, 2);
    EXPECT_EQ(std::get<std::string>(t.GetRow(2)->Get("name")), "b");
    // The key comes from the second column, so "20" finds row 2; the value "2" in the id column is
    // not a key.
    ASSERT_NE(t.FindByPrimaryKey(std::string("20")), nullptr);
    EXPECT_EQ(t.FindByPrimaryKey(std::string("20"))->RowNumber, 2);
    EXPECT_EQ(t.GetHeaders().Find("key")->HeaderMeta, "int");
}

TEST_F(TableFileTest, DuplicatedKeyIsReportedOnceAndBothRowNumbersGiveTheFirstRow) {
    Listen();
    TableFileDefault t("a,key\rint,int\r1,7\r2,7\r3,8\r");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, TableFileExceptionType::DuplicatedKey);
    EXPECT_EQ(reports[0].args, (std::vector<std::string>{"7"}));
    EXPECT_EQ(t.GetRow(1), t.GetRow(2));
    EXPECT_EQ(t.GetRow(2)->GetString(0), "1");
    EXPECT_EQ(t.GetRowCount(), 3);
    EXPECT_EQ(t.GetTabInfo().at(2).at(0), "2");  // the cells of the dropped row are still kept
}

TEST_F(TableFileTest, WithoutListenersAnErrorIsRaisedWithCodeAndArguments) {
    try {
        TableFileDefault t("a,key\rint,int\r1,7\r2,7\r");
        FAIL() << "no error raised";
    } catch (const TableFileException& e) {
        EXPECT_STREQ(e.what(), "DuplicatedKey - 7");
        EXPECT_EQ(e.Type(), TableFileExceptionType::DuplicatedKey);
    }
    TableFileDefault t("a,key\rint,int\r1,7\r");
    try {
        t.GetRow(99);
        FAIL() << "no error raised";
    } catch (const TableFileException& e) {
        EXPECT_STREQ(e.what(), "NotFoundRow - 99");
    }
    EXPECT_THROW(t.GetByPrimaryKey(std::string("nine")), TableFileException);
    // Passing false makes a failed lookup return null without raising. With the default, the same
    // missing key raises, as GetByPrimaryKey does in the line above.
    EXPECT_EQ(t.FindByPrimaryKey(std::string("nine"), false), nullptr);
}

TEST_F(TableFileTest, TableListenerHearsErrorsAfterTheGlobalOne) {
    Listen();
    std::vector<std::string> order;
    TableFileStaticConfig::GlobalExceptionEvent().Add(
        [&](TableFileExceptionType, const std::vector<std::string>&) { order.push_back("global"); });
    TableFileConfig config;
    config.Contents = {"a,key\rint,int\r1,7\r2,7\r"};
    config.OnExceptionEvent.Add([&](TableFileExceptionType t, const std::vector<std::string>& a) {
        order.push_back("table:" + std::string(ToString(t)) + ":" + a.at(0));
    });
    // The table listener has to be in the config before this point, since the repeated key is
    // found while the constructor parses. Adding it afterwards would miss the report.
    TableFileDefault t(std::move(config));
    EXPECT_EQ(order, (std::vector<std::string>{"global", "table:DuplicatedKey:7"}));
}

TEST_F(TableFileTest, MissingHeaderOrMetaLineAddsNoRows) {
    Listen();
    TableFileDefault empty;
    std::istringstream nothing("");
    // An empty stream counts as parsed, while an empty string and a null stream are refused with
    // false. Only one report comes from the three calls; the second in the list belongs to the
    // text that has a header but no meta line.
    EXPECT_TRUE(empty.ParseStream(&nothing));
    EXPECT_FALSE(empty.ParseString(""));
    EXPECT_FALSE(empty.ParseStream(nullptr));
    TableFileDefault headerOnly("a,key");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].type, TableFileExceptionType::HeadLineNull);
    EXPECT_TRUE(reports[0].args.empty());
    EXPECT_EQ(reports[1].type, TableFileExceptionType::MetaLineNull);
    EXPECT_EQ(headerOnly.GetRowCount(), 0);
    EXPECT_EQ(empty.GetRowCount(), 0);
}

TEST_F(TableFileTest, RowAccessOutsideTheRowRaises) {
    TableFileDefault t("a,key,c\r,,\r1,5\r");
    auto row = t.GetRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetString(1), "5");
    try {
        // A column index can be valid for the table and still be out of range for one row: the
        // header has three columns, but this row has only cells 0 and 1.
        row->Get(2);  // the row has fewer cells than the table has columns
        FAIL();
    } catch (const TableRowAccessError& e) {
        EXPECT_STREQ(e.what(), "Overflow index `2`");
    }
    EXPECT_THROW(row->Get(-1), TableRowAccessError);
    try {
        row->Get(std::string("nope"));
        FAIL();
    } catch (const TableRowAccessError& e) {
        EXPECT_STREQ(e.what(), "not found header: nope");
    }
    row->Set("a", "changed");
    EXPECT_EQ(row->GetString(0), "changed");
    // A one-cell data row has no key cell: the parse stops with the row's line.
    try {
        TableFileDefault bad("a,key\r,\r1,2\rsolo\r");
        FAIL();
    } catch (const TableRowAccessError& e) {
        EXPECT_STREQ(e.what(), "table text:4: Overflow index `1`");
    }
}

TEST_F(TableFileTest, SeveralTextsKeepNumberingAndTakeTheLaterHeaders) {
    // The second text brings its own header and meta line. Its row continues the numbering at 3,
    // the column count becomes that of the later header, and names already known keep their place
    // while new ones are appended.
    TableFileDefault t(std::vector<std::string>{"a,key\rint,int\r1,1\r2,2\r", "b,key,c\rx,y,z\r3,3,q\r"});
    EXPECT_EQ(t.GetRowCount(), 3);
    EXPECT_EQ(t.GetRow(3)->RowNumber, 3);
    EXPECT_EQ(t.GetColumnCount(), 3);
    EXPECT_EQ(t.HeaderNames(), (std::vector<std::string>{"a", "key", "b", "c"}));
    // For a column present in both headers the later meta text replaces the earlier one: "int"
    // becomes "y".
    EXPECT_EQ(t.GetHeaders().Find("key")->HeaderMeta, "y");
    // Rows share the table's header map, so earlier rows see the later columns too.
    EXPECT_EQ(std::get<std::string>(t.GetRow(3)->Get("c")), "q");
    EXPECT_TRUE(t.GetRow(1)->HeaderInfos->Contains("c"));
    t.Dispose();
    EXPECT_EQ(t.GetRowCount(), 0);
    EXPECT_FALSE(t.HasColumn("a"));
}

TEST_F(TableFileTest, TableObjectReadsNumbersAndFindsNumericKeysSilently) {
    // Cells that read as numbers become doubles, with blanks ignored, so the keys "3.0" and " 4 "
    // are stored as 3 and 4. Other cells such as "three" and "w" stay text.
    TableObject t("name,id,v\rs,d,d\rthree,3.0,x\rfour, 4 ,1e1\rword,w,2\r");
    // Integer and 32-bit float keys are converted to double before the lookup, so 3, 4u and 4.0f
    // all match. A miss with such a key returns null, whereas a text key that is not found raises.
    auto row = t.FindByPrimaryKey(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::get<std::string>(row->Get(0)), "three");
    EXPECT_EQ(t.FindByPrimaryKey(4u)->RowNumber, 2);
    EXPECT_EQ(t.FindByPrimaryKey(4.0f)->RowNumber, 2);
    EXPECT_DOUBLE_EQ(std::get<double>(t.GetRow(2)->Get("v")), 10.0);
    EXPECT_EQ(t.FindByPrimaryKey(std::int64_t{99}), nullptr);  // silent even without listeners
    EXPECT_EQ(t.FindByPrimaryKey(TableValue(std::string("w")))->RowNumber, 3);
    try {
        t.FindByPrimaryKey(TableValue(std::string("zz")));
        FAIL() << "no error raised";
    } catch (const TableFileException& e) {
        EXPECT_STREQ(e.what(), "NotFoundPrimaryKey - zz");
    }
    // A 64-bit float key is not converted and is looked up with the caller's choice.
    EXPECT_EQ(t.FindByPrimaryKey(TableValue(3.0), false)->RowNumber, 1);
    EXPECT_THROW(t.FindByPrimaryKey(TableValue(7.5)), TableFileException);
    row->Set(2, 2.5);
    // A number that is set is turned back into text in its shortest form: 2.5 gives "2.5" and 3.0
    // gives "3".
    EXPECT_EQ(row->GetString(2), "2.5");
    row->Set("v", 3.0);
    EXPECT_EQ(row->GetString(2), "3");
}

TEST_F(TableFileTest, AutoParseFillsFieldsByColumnNameWithMetaDefaults) {
    Listen();
    TableFileConfig config;
    // With ";" between cells, a comma can separate the type from the default inside a meta cell,
    // as in "float,1.5".
    config.Separators = {';'};
    config.Contents = {
        "id;key;name;ok;speed;bag;pos\r"
        "int,0;int;string,nobody;bool,true;float,1.5;dict;vec\r"
        "1;k1;Ann;false;2.25;a:1,,b:2,a:3;0_0\r"
        "2;k2;;;;;\r"};
    TableFile<HeroRow> t(std::move(config));
    ASSERT_EQ(t.GetRowCount(), 2);
    auto first = t.GetRow(1);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->name, "Ann");
    EXPECT_FALSE(first->ok);
    EXPECT_FLOAT_EQ(first->speed, 2.25f);
    // The empty piece in "a:1,,b:2,a:3" is dropped, and the later value for "a" replaces the 1.
    EXPECT_EQ(first->bag, (std::map<std::string, std::int32_t>{{"a", 3}, {"b", 2}}));
    auto second = t.GetRow(2);
    // Empty cells take the default from the meta line, which is why ok is true here. The bag has
    // no default there and ends up empty.
    EXPECT_EQ(second->name, "nobody");
    EXPECT_TRUE(second->ok);
    EXPECT_FLOAT_EQ(second->speed, 1.5f);
    EXPECT_TRUE(second->bag.empty());

    // Per row: the field with an unknown type, then the field without a column.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].type, TableFileExceptionType::NotFoundGetMethod);
    EXPECT_EQ(reports[0].args, (std::vector<std::string>{"Get_Vector3"}));
    EXPECT_EQ(reports[1].type, TableFileExceptionType::NotFoundHeader);
    EXPECT_EQ(reports[1].args, (std::vector<std::string>{"HeroRow", "missing"}));
}

TEST_F(TableFileTest, AutoParseFormatErrorsNameTheLineAndColumn) {
    Listen();
    try {
        TableFile<HeroRow> t("id,key,name,ok,speed,bag,pos\rint,,,,,,\r1,a,b,true,1,,\rabc,b,c,true,1,,\r");
        FAIL();
    } catch (const TableFormatError& e) {
        EXPECT_STREQ(e.what(), "table text:4: column id: \"abc\" is not a valid Int32");
    }
}

TEST_F(TableFileTest, PlainRowsGetTheirCellsThroughParse) {
    TableFile<CountingRow> t("a,key\r,\r1,2,3\r");
    // The row gets all its cells, even the third one, which has no column in the header.
    EXPECT_EQ(t.GetRow(1)->parsedCells, 3);
    EXPECT_EQ(t.GetAll().size(), 1u);
}

TEST_F(TableFileTest, FilesAreReadWithTheirNameAndMissingFilesRaise) {
    const auto path = std::filesystem::temp_directory_path() / "ls_heroes.csv";
    {
        std::ofstream out(path, std::ios::binary);
        out << "\xEF\xBB\xBFname,key\r\nstring,int\r\nAnn,1\r\n";
    }
    auto t = TableFileDefault::LoadFromFile(path);
    EXPECT_EQ(t.fileName(), "ls_heroes");
    EXPECT_EQ(t.HeaderNames().at(0), "name");  // the byte-order mark is not part of the name
    EXPECT_EQ(t.GetRow(1)->GetString(0), "Ann");
    EXPECT_THROW(TableFileDefault(path, std::string("UTF-32")), std::invalid_argument);
    std::filesystem::remove(path);
    EXPECT_THROW(TableFileDefault::LoadFromFile(path), std::runtime_error);
}

TEST(TableRowFieldParser, BoolNumberAndDefaultRules) {
    using P = TableRowFieldParser;
    struct Case {
        TableCell cell;
        std::string def;
        bool expected;
    };
    // Letter case and surrounding blanks do not matter, and any nonzero number is true, including
    // "-2". An empty or null cell falls back to the default, and if that is empty too the result
    // is false.
    const std::vector<Case> cases{{"TRUE", "", true}, {" false ", "", false}, {"0", "", false},
                                  {"5", "", true},    {"", "1", true},        {std::nullopt, "0", false},
                                  {"", "", false},    {"-2", "", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(P::Get_bool(c.cell, c.def), c.expected) << (c.cell ? *c.cell : "null") << "/" << c.def;
    }
    EXPECT_THROW(P::Get_bool("yes", ""), TableFormatError);
    EXPECT_EQ(P::Get_int("", ""), 0);
    EXPECT_EQ(P::Get_int(std::nullopt, " 42 "), 42);
    // -9000000000 does not fit 32 bits, and 4000000000 fits only the unsigned type, so each parser
    // must cover the full range of its own type. Values out of range or with a fraction are
    // rejected, not cut down.
    EXPECT_EQ(P::Get_long("-9000000000", ""), -9000000000LL);
    EXPECT_EQ(P::Get_uint("4000000000", ""), 4000000000u);
    EXPECT_THROW(P::Get_uint("-1", ""), TableFormatError);
    EXPECT_THROW(P::Get_int("1.5", ""), TableFormatError);
    EXPECT_DOUBLE_EQ(P::Get_number(" 2.5e2", ""), 250.0);
    EXPECT_FLOAT_EQ(P::Get_float("", "0.25"), 0.25f);
    EXPECT_THROW(P::Get_double("1,5", ""), TableFormatError);
    EXPECT_EQ(P::Get_String("", "dflt"), "dflt");
}

TEST(TableRowFieldParser, DictionaryDropsEmptyPiecesArrayKeepsThem) {
    using P = TableRowFieldParser;
    EXPECT_EQ(P::Get_Dictionary_string_int("a:1,,b:2", ""),
              (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(P::Get_string_array("a:1,,b:2", ""), (std::vector<std::string>{"a:1", "", "b:2"}));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma between the template types. The repeated key 1 keeps the later value, 2.
    EXPECT_EQ((P::GetDictionary<std::int32_t, double>("1:0.5,1:2", "")),
              (std::map<std::int32_t, double>{{1, 2.0}}));
    EXPECT_THROW(P::Get_Dictionary_string_int("a:x", ""), TableFormatError);
    // A piece without a colon is an error, unlike an empty piece, which is skipped.
    EXPECT_THROW(P::Get_Dictionary_string_int("lonely", ""), TableFormatError);
}

TEST(TableUtil, SplitsTrimsAndSkipsSlashComments) {
    using NorkCore::Utils::TableUtil;
    auto rows = TableUtil::GetTableString("  head,er\n // note\n  a, b ,c \n\nx;y\n", 0);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[0], (std::vector<std::string>{"head", "er"}));
    // Blanks are trimmed at the ends of the line and not around each cell, so "a" and "c" lose
    // theirs while " b " keeps both. The "//" line is dropped, yet an empty line still gives a row
    // with one empty cell.
    EXPECT_EQ((*rows)[1], (std::vector<std::string>{"a", " b ", "c"}));
    EXPECT_EQ((*rows)[2], (std::vector<std::string>{""}));
    EXPECT_EQ((*rows)[3], (std::vector<std::string>{"x;y"}));

    // The third argument is a regular expression, and "\\|+" takes the double bar as one
    // separator. The pieces are 1, 2 and 3, and starting at row 1 leaves 2 and 3.
    rows = TableUtil::GetTableString("1|2||3", 1, "\\|+", ",;");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1][0], "3");
    EXPECT_FALSE(TableUtil::GetTableString("", 0).has_value());
    // The text has rows 0 and 1, so a start at 2 is past the end and gives no result rather than
    // an empty list.
    EXPECT_FALSE(TableUtil::GetTableString("a\nb", 2).has_value());
    // Each character of the last argument separates cells on its own. The default does not include
    // ";", which is why "x;y" stayed in one piece above.
    rows = TableUtil::GetTableString("a;b,c", 0, "\n", ";,");
    EXPECT_EQ((*rows)[0], (std::vector<std::string>{"a", "b", "c"}));
}
