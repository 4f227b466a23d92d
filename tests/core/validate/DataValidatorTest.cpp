#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "core/startup/GameWiring.h"
#include "core/validate/DataValidator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Context.h"
#include "tables/LevelCount.h"
#include "tables/ModelManager.h"

namespace fs = std::filesystem;

namespace {

// The environment variable wins over the path built in at compile time, so the same binary can be
// pointed at another checkout.
fs::path SourceDir() {
    // getenv gives null for an unset variable, and a variable set to nothing counts as unset too;
    // both fall through to the built-in path.
    if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env) return env;
    return LOOPSNAKE_TEST_SOURCE_DIR;
}

fs::path ShippedAssets() {
    return SourceDir() / "assets";
}

// The summary's start when every table loaded.
const std::string kAllTablesLoaded =
    std::to_string(Tables::ModelManager::fileList().size()) + " tables loaded, ";

// Binary mode keeps the \r\n row ends that the tests search for. A file that cannot be opened
// reads as an empty string, not as an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream is flushed and closed at the end of the statement, so the new text is on disk
// before the validator reads it.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

/// A private copy of the shipped assets that a test may break.
class AssetsCopy {
public:
    AssetsCopy() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // not a literal or a path.
        std::string tmpl = (fs::temp_directory_path() / "ls-validate-XXXXXX").string();
        _base = ::mkdtemp(tmpl.data());
        fs::copy(ShippedAssets(), _base / "assets", fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        // The error_code overload reports a failed removal instead of throwing, because an
        // exception must not leave a destructor.
        std::error_code ec;
        fs::remove_all(_base, ec);
    }
    fs::path Root() const { return _base / "assets"; }

    /// Replaces the first `from` in `file` by `to`; fails the test when `from` is not there.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = ReadFile(Root() / file);
        auto at = text.find(from);
        // ASSERT_NE returns from Replace only. The calling test is marked as failed but goes on
        // with this file unchanged.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        WriteFile(Root() / file, text.replace(at, from.size(), to));
    }

private:
    fs::path _base;
};

// Both texts must occur in the same problem line, in either order. A place from one problem and a
// message from another therefore do not count as a match.
bool Mentions(const DataValidator::Report& r, const std::string& a, const std::string& b) {
    for (const auto& line : r.problems) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

// Puts one problem on each line for the failure messages, so that a missed expectation shows what
// was reported instead.
std::string Joined(const DataValidator::Report& r) {
    std::string s;
    for (const auto& line : r.problems) s += line + "\n";
    return s;
}

}  // namespace

TEST(DataValidator, ShippedAssetsAgreeWithThemselves) {
    engine::Context ctx;
    std::ostringstream out;
    const int code = DataValidator::Run(ShippedAssets(), out);
    EXPECT_EQ(code, 0) << out.str();
    const std::string text = out.str();
    // rfind with position 0 can match only at the very start, so this is a prefix test that does
    // not scan the whole text.
    EXPECT_EQ(text.rfind(kAllTablesLoaded, 0), 0u) << text;
    // The leading comma and space matter: without them \"10 problems\" would also match.
    EXPECT_NE(text.find(", 0 problems\n"), std::string::npos) << text;
}

// One copy of the shipped assets with one fault per rule (each in a different level or file, so
// none hides another); the check must name the file and line where each fault sits.
TEST(DataValidator, ReportsEachBrokenRuleWithItsFileAndLine) {
    // One edit and its expected report: the first `from` in `file` becomes `to`, and one problem
    // line must then hold both expectWhere and expectText. `what` only labels a failure.
    struct Fault {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* expectWhere;
        const char* expectText;
    };
    const Fault faults[] = {
        {"wave row naming a missing template", "DataTables/Level_1.csv", ",3,germ,small,", ",3,ghost,small,",
         "DataTables/Level_1.csv:6:", "\"monster_ghost_small\", which does not exist"},
        {"stone outside its arena", "DataTables/Stone.csv", ",3,2,-3.5_-6.5#", ",3,2,-3.5_-16.5#",
         "DataTables/Stone.csv:6:", "level 3 stone 1 at (-3.5, -16.5) lies outside the 22 x 22 arena"},
        {"stone inside an obstacle", "DataTables/Stone.csv", ",8,2,3.4_-9.4#", ",8,2,7.4_7.6#",
         "DataTables/Stone.csv:11:",
         "level 8 stone 1 at (7.4, 7.6) lies in \"Obstacle_0\" (Levels/8.json:96)"},
        {"start point in the fence", "Levels/3.json", "\"bronPoint\": [-4, 0, 0]",
         "\"bronPoint\": [-10.5, 0, 0]", "Levels/3.json:4:", "bronPoint at (-10.5, 0) lies outside"},
        {"unreachable pass target", "Levels/2.json", "\"PassStartCount\": 16", "\"PassStartCount\": 29",
         "Levels/2.json:4:",
         "PassStartCount 29 needs more stars than the level's monsters and flowers give (28)"},
        {"split target missing", "SceneObject/Monster/MonsterUseing/monster_splitter_small.json",
         "\"name\": \"monster_splitter_small\"", "\"name\": \"monster_splitter_tiny\"",
         "SceneObject/Monster/MonsterUseing/monster_splitter_middle.json:",
         "splits into monster_splitter_small, which has no template"},
        {"bad component field", "SceneObject/Stone/normal_stone.json", "\"radius\": 0.85, \"center\"",
         "\"radius\": -1, \"center\"", "SceneObject/Stone/normal_stone.json:7:", "radius"},
        {"sound without a source", "SceneObject/Prop/prop_speed.json",
         "{\"type\": \"AudioSource\", \"playOnAwake\": false, \"volume\": 0.8},", "",
         "SceneObject/Prop/prop_speed.json:", "has a SoundHelp but no AudioSource"},
        {"configuration naming no affect", "SceneObject/Monster/MonsterUseing/monster_germ_big.json",
         "\"typeName\": \"LinePatrolCmd\"", "\"typeName\": \"LinePatrolCommand\"",
         "SceneObject/Monster/MonsterUseing/monster_germ_big.json:16:",
         "LinePatrolCD: typeName \"LinePatrolCommand\" names no affect type"},
        {"turning that never turns", "SceneObject/Monster/MonsterUseing/monster_bomber_small.json",
         "\"MaxSpeed\": 5", "\"MaxSpeed\": 0",
         "SceneObject/Monster/MonsterUseing/monster_bomber_small.json:16:", "MaxSpeed"},
        {"unit without a body", "SceneObject/Monster/MonsterUseing/monster_sticky_small.json",
         "{\"type\": \"Rigidbody\",", "{\"type\": \"RigidbodyX\",",
         "SceneObject/Monster/MonsterUseing/monster_sticky_small.json:",
         "becomes a unit but has no Rigidbody"},
        {"prop pick-up path without template", "DataTables/propitem.csv", "SceneObject/Prop/prop_ap,",
         "SceneObject/Prop/prop_axe,", "DataTables/propitem.csv:6:", "prop 2 pick-up"},
    };
    AssetsCopy assets;
    // All the edits go in before the single Check below, so the test also shows that one fault
    // does not stop the search for the others.
    for (const Fault& f : faults) assets.Replace(f.file, f.from, f.to);
    // A stone of level 10 hides a monster type nobody made.
    std::string stones = ReadFile(assets.Root() / "DataTables/Stone.csv");
    // Rows start with an empty cell, so a line break followed by \",10,\" finds the start of level
    // 10's row and not a 10 in some other cell.
    const auto row = stones.find("\r\n,10,");
    ASSERT_NE(row, std::string::npos);
    // The search starts at that row, which passes over the germ stones of earlier levels.
    const auto germ = stones.find("#germ,", row);
    ASSERT_NE(germ, std::string::npos);
    WriteFile(assets.Root() / "DataTables/Stone.csv", stones.replace(germ, 6, "#blob,"));
    WriteFile(assets.Root() / "Config/ui_list_data.json",
              "{\n  \"UiResourceItemDatas\": [\n    {\"Id\": 5, \"Path\": \"UI/A\"},\n"
              "    {\"Id\": 5, \"Path\": \"UI/B\"}\n  ]\n}\n");

    engine::Context ctx;
    DataValidator::Report report = DataValidator(assets.Root()).Check();
    for (const Fault& f : faults) {
        EXPECT_TRUE(Mentions(report, f.expectWhere, f.expectText)) << f.what << "\n" << Joined(report);
    }
    EXPECT_TRUE(Mentions(report, "DataTables/Stone.csv:13:", "level 10 stone 2 hides \"monster_blob_"))
        << Joined(report);
    EXPECT_TRUE(Mentions(report, "Config/ui_list_data.json:4:", "panel id 5 repeats the entry on line 3"))
        << Joined(report);
}

// The head (1.0 across) gets into a gap narrower than itself beside a stone and cannot get
// through; a gap of its width or more is open ground. Each case moves the stones of its own level.
TEST(DataValidator, RefusesAStoneGapNarrowerThanTheHead) {
    struct Case {
        const char* from;
        const char* to;
        const char* level;       // "level N stone", as the report names the level's stones
        const char* expectText;  // empty: the gap is accepted
    } cases[] = {
        {",5,2,-9.2_-3#9.1_6.4,", ",5,2,-9.2_-3#-9.2_-5.7,", "level 5 stone", ""},  // 2.7 apart: 1.0
        {",6,2,9.3_6.2#5.9_3.5,", ",6,2,9.3_6.2#9.3_3.6,", "level 6 stone",
         "DataTables/Stone.csv:9: level 6 stone 2 at (9.3, 3.6) and stone 1 at (9.3, 6.2) leave a gap of "
         "0.90, narrower than the snake's head (1)"},
        {",9,2,0.4_-6.5#", ",9,2,0.4_-10.15#", "level 9 stone", ""},  // 1.0 from the south fence
        {",7,2,-9.2_5.7#", ",7,2,7.5_5.25#", "level 7 stone",
         "DataTables/Stone.csv:10: level 7 stone 1 at (7.5, 5.25) leaves a gap of 0.70 to \"Obstacle_0\" "
         "(Levels/7.json:"},
    };
    AssetsCopy assets;
    for (const Case& c : cases) assets.Replace("DataTables/Stone.csv", c.from, c.to);
    engine::Context ctx;
    DataValidator::Report report = DataValidator(assets.Root()).Check();
    for (const Case& c : cases) {
        if (*c.expectText) {
            EXPECT_TRUE(Mentions(report, c.expectText, "it wedges there")) << c.to << "\n" << Joined(report);
        } else {
            EXPECT_FALSE(Mentions(report, "DataTables/Stone.csv:", c.level)) << c.to << "\n"
                                                                             << Joined(report);
        }
    }
    EXPECT_EQ(report.problems.size(), 2u) << Joined(report);
}

TEST(DataValidator, TheLevelTableHoldsTheGamesLevelCount) {
    AssetsCopy assets;
    std::string levels = ReadFile(assets.Root() / "DataTables/Level.csv");
    // The comma after the number keeps a longer number that starts with the same digits from
    // matching.
    const auto last = levels.find("\r\n," + std::to_string(Tables::kLevelCount) + ",");
    ASSERT_NE(last, std::string::npos);
    // Adding 2 keeps the \r\n that ends the row before, so the table loses the last level's row
    // and whatever follows it but still ends in a complete row.
    WriteFile(assets.Root() / "DataTables/Level.csv", levels.substr(0, last + 2));
    engine::Context ctx;
    DataValidator::Report report = DataValidator(assets.Root()).Check();
    EXPECT_TRUE(Mentions(report, "DataTables/Level.csv:",
                         std::to_string(Tables::kLevelCount - 1) + " levels where the game has " +
                             std::to_string(Tables::kLevelCount)))
        << Joined(report);
}

// Both faults are well-formed cells that point at something wrong, so the tables still load in
// full and the summary keeps its usual start. Only the problem count and the exit code change.
TEST(DataValidator, RunPrintsEveryProblemAndFailsWhenThereIsOne) {
    AssetsCopy assets;
    assets.Replace("DataTables/Level_2.csv", ",1,germ,small,", ",1,germ,tiny,");
    assets.Replace("DataTables/Stone.csv", ",4,2,8.9_-2.6#", ",4,2,30_-2.6#");
    engine::Context ctx;
    std::ostringstream out;
    EXPECT_EQ(DataValidator::Run(assets.Root(), out), 1);
    const std::string text = out.str();
    // The template name is put together from the row's type and size, so germ with size tiny gives
    // monster_germ_tiny.
    EXPECT_NE(text.find("DataTables/Level_2.csv:4: monster 1 names template \"monster_germ_tiny\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("DataTables/Stone.csv:7: level 4 stone 1 at (30, -2.6) lies outside"),
              std::string::npos)
        << text;
    // The table check's own complaint about the size word comes too; the summary counts them all.
    EXPECT_NE(text.find(kAllTablesLoaded), std::string::npos) << text;
    EXPECT_EQ(text.find(", 0 problems"), std::string::npos) << text;
}

// The game refuses to start on each of these, or runs without what they should give it; the
// validator runs the same startup check and names each with its file.
TEST(DataValidator, FlagsEverythingTheGameCannotStartOrPlayWith) {
    AssetsCopy assets;
    assets.Replace("Config/game_config.json", "{", "{,");
    fs::remove(assets.Root() / "Config/TriggerWinConfig.json");
    // The shipped value moves to the key \"_was\" and TurnRadius gets 0. The file stays valid
    // JSON, so the complaint is about the value and not the syntax.
    assets.Replace("Config/snake_config.json", "\"TurnRadius\": ", "\"TurnRadius\": 0, \"_was\": ");
    assets.Replace("Config/AccordTimeConfig.json", "\"vigorTime\": 330", "\"vigorTime\": 0");
    // 1e999 is well-formed JSON but too large for a double, so it is the number parsing that fails
    // here.
    assets.Replace("Localization/Strings.json", "\"Common/OK\": {\"Chinese\": \"确定\"",
                   "\"Common/OK\": {\"Chinese\": 1e999");
    fs::remove(assets.Root() / "Camera.json");
    std::string level = ReadFile(assets.Root() / "DataTables/Level.csv");
    std::erase(level, '\r');
    WriteFile(assets.Root() / "DataTables/Level.csv", level);
    // One letter is dropped from the name, close enough to the real one for the report to suggest
    // it.
    assets.Replace("SceneObject/Stone/normal_stone.json", "\"SphereCollider\"", "\"SphereColider\"");
    // The first path climbs out of the assets folder with \"..\", while the next edit stays inside
    // and names a picture that does not exist. The two have different messages.
    assets.Replace("UI/PlayerController.json", "UI/Sprites/joystick_base", "../../etc/joystick_base");
    assets.Replace("UI/PlayerController.json", "UI/Sprites/joystick_thumb", "UI/Sprites/no_such_thumb");
    assets.Replace("UI/UIGallery.json", "\"UI/PropIcon/prop_ap\"", "\"UI/PropIcon/prop_axe\"");

    engine::Context ctx;
    DataValidator::Report report = DataValidator(assets.Root()).Check();
    const std::pair<const char*, const char*> expected[] = {
        {"Config/game_config.json:1:2: broken JSON: ", "syntax error"},
        {"Config/TriggerWinConfig.json: ", "missing"},
        {"Config/snake_config.json: ", "TurnRadius"},
        {"Config/AccordTimeConfig.json: ", "vigorTime"},
        {"Localization/Strings.json:4:", "number overflow parsing '1e999'"},
        {"Camera.json: ", "startup template is missing"},
        {"DataTables/Level.csv:1: ", "no rows"},
        {"SceneObject/Stone/normal_stone.json:7: ",
         "unknown component type \"SphereColider\" (did you mean \"SphereCollider\"?)"},
        {"UI/PlayerController.json:24: ", "leaves the assets folder"},
        {"UI/PlayerController.json:33: ", "\"UI/Sprites/no_such_thumb\" has no picture"},
        {"UI/UIGallery.json:304: ", "FrameAnimation sprite \"UI/PropIcon/prop_axe\" has no picture"},
    };
    for (const auto& [where, text] : expected)
        EXPECT_TRUE(Mentions(report, where, text)) << where << "\n" << Joined(report);
}

// One bad cell fails its table; the report names that and nothing that only follows from the
// table being absent (every other table still loads and is checked).
TEST(DataValidator, OneBadCellIsOneProblem) {
    AssetsCopy assets;
    // With the empty first cell as column 0, the cells are 2, bomber, middle and then 56 in column
    // 4. Turning 56 into 5x6 makes that cell unreadable as a number.
    assets.Replace("DataTables/Level_57.csv", ",2,bomber,middle,56,", ",2,bomber,middle,5x6,");
    engine::Context ctx;
    DataValidator::Report report = DataValidator(assets.Root()).Check();
    // ASSERT rather than EXPECT, since the next check indexes the first problem and must not run
    // on an empty list.
    ASSERT_EQ(report.problems.size(), 1u) << Joined(report);
    EXPECT_EQ(report.problems[0].rfind("DataTables/Level_57.csv:5: column 4: ", 0), 0u) << report.problems[0];
    // This count is a literal, unlike kAllTablesLoaded, which follows fileList(). Adding or
    // removing a table means changing it by hand.
    EXPECT_EQ(report.tablesLoaded, 210);
}

TEST(DataValidator, RegeneratingTheContentChangesNothing) {
    // The process id keeps test runs going on at the same time apart, and the removal below clears
    // what an earlier process with the same id may have left.
    const fs::path out = fs::temp_directory_path() / ("ls_levelgen_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const fs::path script = SourceDir() / "tools" / "levelgen" / "levelgen.py";
    // The single quotes keep paths with spaces in one piece when the shell splits the command.
    const std::string cmd = "python3 '" + script.string() + "' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::set<std::string> generated;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        // generic_string uses forward slashes, so these keys compare equal to the ones built from
        // the assets folder further down.
        const std::string rel = fs::relative(entry.path(), out).generic_string();
        generated.insert(rel);
        // A generated file that the assets lack reads as empty on the right side, so it shows up
        // as a difference too.
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(ShippedAssets() / rel))
            << rel << " differs from the generator's output";
    }
    // A lower bound, so that a generator that writes little or nothing cannot pass just because
    // the loop had few files to compare.
    EXPECT_GE(generated.size(), 200u + 16u + 7u);
    // No stale hand-made file in the generated folders.
    for (const char* folder : {"Levels", "SceneObject/Monster", "SceneObject/Star", "SceneObject/Stone",
                               "SceneObject/LevelPassGo", "SceneObject/Prop", "SceneObject/Ground",
                               "SceneObject/Flower", "Effect", "Materials", "UI/PropIcon"}) {
        // The loop above goes from generated to shipped; this one goes the other way and finds
        // shipped files that the generator no longer makes.
        for (const auto& entry : fs::recursive_directory_iterator(ShippedAssets() / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), ShippedAssets()).generic_string();
            EXPECT_TRUE(generated.count(rel)) << rel << " is not generated";
        }
    }
    fs::remove_all(out);
}

// Components the game's later subsystems register; a name in a shipped template that is neither
// registered nor one of these is a typo the loader would silently keep as data.
TEST(DataValidator, ContentNamesOnlyKnownComponentTypes) {
    const auto& pending = DataValidator::PlannedComponentTypes();
    engine::Context ctx;
    WireGame(engine::Context::Current(), GameWiring::Of(GameWiring::Parts::Components));
    const auto& registry = engine::ComponentRegistry::Instance();
    std::function<void(const engine::Template&)> visit = [&](const engine::Template& t) {
        for (const auto& c : t.components()) {
            EXPECT_TRUE(registry.Has(c.type) || pending.count(c.type))
                << t.source() << ":" << c.line << ": unknown component type " << c.type;
        }
        for (const auto& child : t.children()) visit(child);
    };
    for (const char* folder :
         {"Levels", "SceneObject/Monster", "SceneObject/Star", "SceneObject/Stone", "SceneObject/LevelPassGo",
          "SceneObject/Prop", "SceneObject/Ground", "SceneObject/Flower", "Effect"}) {
        for (const auto& entry : fs::recursive_directory_iterator(ShippedAssets() / folder)) {
            if (entry.path().extension() != ".json") continue;
            visit(engine::Template::Parse(ReadFile(entry.path()), entry.path().string()));
        }
    }
}
