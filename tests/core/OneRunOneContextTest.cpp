/*
 * Runs two contexts in sequence and checks that state reached through static calls and singletons
 * starts afresh in the second. The first block changes the asset root, template cache, tables,
 * exception listeners and screen size; the second reads the defaults before setting anything
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/Screen.h"
#include "support/TempAssets.h"
#include "support/TestContext.h"
#include "tables/ModelManager.h"
#include "tables/TableFile.h"
#include "tables/TableFileException.h"
#include "tables/propitemModel.h"

namespace {

// A table whose second row repeats the first one's key.
void LoadTableWithDuplicateKey() {
    Tables::TableFileConfig config;
    // Rows end in a carriage return: names, types, then two data rows. Column a differs (1 and 2),
    // while the key column holds 7 twice.
    config.Contents = {"a,key\rint,int\r1,7\r2,7\r"};
    Tables::TableFileDefault table(std::move(config));
}

}  // namespace

// Two runs one after the other, each with its own assets and screen: the second sees nothing of
// the first (root, template cache, tables, table error listeners, screen size).
TEST(OneRunOneContext, ASecondContextSeesNothingOfTheFirst) {
    std::filesystem::path firstRoot;
    {
        TestContext first;
        TempAssets assets;
        // Copied out because assets ends with this block, and the root is compared in the next
        // one.
        firstRoot = assets.Root();
        assets.Write("Probe.json", R"({"name": "first"})");
        assets.Write("DataTables/propitem.csv", "##\r\n#\r\n#\r\n,0,speed,12,8,10,p,up,i\r\n");
        engine::Screen::SetSize(800, 600);
        engine::Screen::SetDrawableSize(1024, 768);
        ASSERT_EQ(engine::Resources::Load("Probe")->name(), "first");
        Tables::ModelManager::Instance().SetAssetsDir(assets.Root());
        ASSERT_FALSE(Tables::ModelManager::Instance().LoadCsvData("propitem").has_value());
        int heard = 0;
        Tables::TableFileStaticConfig::GlobalExceptionEvent().Add(
            [&heard](Tables::TableFileExceptionType, const std::vector<std::string>&) { ++heard; });
        // With a listener present the duplicate key is reported to it and nothing is thrown;
        // without one, as further down, the same table throws.
        LoadTableWithDuplicateKey();
        EXPECT_EQ(heard, 1);
        // The drawable size takes precedence over the 800 set before it.
        EXPECT_EQ(engine::Screen::width(), 1024);
    }
    {
        engine::Context second;
        EXPECT_NE(engine::Resources::Root(), firstRoot);
        EXPECT_EQ(engine::Screen::width(), 540);
        EXPECT_EQ(engine::Screen::height(), 960);
        EXPECT_FALSE(Tables::ModelManager::Instance().IsLoaded("propitem"));
        EXPECT_FALSE(Tables::TableFileStaticConfig::HasGlobalListener());
        EXPECT_THROW(LoadTableWithDuplicateKey(), Tables::TableFileException) << "nobody listens any more";

        TempAssets assets;
        assets.Write("Probe.json", R"({"name": "second"})");
        engine::Screen::SetSize(720, 1280);
        ASSERT_NE(engine::Resources::Load("Probe"), nullptr);
        EXPECT_EQ(engine::Resources::Load("Probe")->name(), "second");
        // Only SetSize was called here, so a drawable size left from the first run would show up
        // as 1024.
        EXPECT_EQ(engine::Screen::width(), 720);
    }
}
