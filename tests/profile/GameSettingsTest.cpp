// The settings file beside the profile: defaults without it, what a change writes, a broken file
// kept aside with the defaults used and the profile untouched, and bad values one by one.
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/platform/PosixFileSystem.h"
#include "profile/FaultyFileSystem.h"
#include "profile/GameSettings.h"
#include "profile/ProfileTestContext.h"

namespace {

// Gives each test its own data directory through p. GameSettings is a single shared object, so a
// test calls Load first to replace whatever an earlier test left in it.
class GameSettingsTest : public ::testing::Test {
protected:
    /// Settings loaded from the data directory as the game loads them at start.
    GameSettings& Load(std::shared_ptr<engine::FileSystem> files = engine::PosixFileSystem::Shared()) {
        GameSettings& s = GameSettings::GetInstance();
        s.Load(std::move(files), p.dir.Path(), *p.clock);
        return s;
    }

    // Members are built in order and destroyed in reverse, so the context exists before p and
    // outlives it.
    engine::Context ctx;
    ProfileTestContext p;
};

TEST_F(GameSettingsTest, MissingFileGivesTheDefaultsAndAChangeWritesTheWholeFile) {
    GameSettings& s = Load();
    EXPECT_FALSE(s.ColorBlindPalette());
    EXPECT_EQ(s.TextScale(), 100);
    EXPECT_FALSE(p.dir.Has("settings.json")) << "nothing is written until a setting changes";

    s.SetTextScale(150);
    s.SetColorBlindPalette(true);
    int raised = 0;
    // Attached after the two real changes, so the counter sees just the repeated call with the
    // value already set.
    s.ChangedEvent += [&raised] { ++raised; };
    s.SetTextScale(150);
    EXPECT_EQ(raised, 0) << "no change, no event";
    const auto onDisk = nlohmann::json::parse(p.dir.Read("settings.json"));
    // Comparing the whole document shows that both settings are in the file, not just the last one
    // changed.
    EXPECT_EQ(onDisk, (nlohmann::json{{"colorBlindPalette", true}, {"textScale", 150}}));
    // The temporary file must not stay behind once a save has finished.
    EXPECT_FALSE(p.dir.Has("settings.json.tmp"));

    s.SetTextScale(110);  // not offered: refused
    EXPECT_EQ(s.TextScale(), 150);
    EXPECT_EQ(s.NextTextScale(), 100) << "the settings button wraps round";

    GameSettings& again = Load();
    EXPECT_TRUE(again.ColorBlindPalette());
    EXPECT_EQ(again.TextScale(), 150);
}

TEST_F(GameSettingsTest, BrokenFileIsKeptAsideWithTheDefaultsAndTheProfileUntouched) {
    // Empty text, an object cut short, and two texts that are valid JSON but not an object. All
    // four count as broken.
    const char* broken[] = {"", "{\"textScale\": 150", "[true, 150]", "\"150\""};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        p.dir.Write("player_data", R"({"Coin": 42})");
        // The name acts as a prefix, so this also clears the copy kept aside in the previous
        // round, which would otherwise upset the count of one below.
        for (const auto& name : p.dir.Names("settings.json")) std::filesystem::remove(p.dir.Path() / name);
        p.dir.Write("settings.json", text);
        // Clears the counters so that each round sees its own warnings alone.
        engine::Log::Reset();
        GameSettings& s = Load();
        EXPECT_FALSE(s.ColorBlindPalette());
        EXPECT_EQ(s.TextScale(), 100);
        EXPECT_FALSE(p.dir.Has("settings.json"));
        const auto kept = p.dir.Names("settings.json.corrupt-");
        // Stops here if there is no kept copy, since the next line reads the first one.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(p.dir.Read(kept[0]), text) << "kept as it was";
        ASSERT_EQ(engine::Log::WarningCount(), 1u);
        EXPECT_NE(engine::Log::RecentWarnings().back().find("settings.json"), std::string::npos);
        EXPECT_EQ(p.dir.Read("player_data"), R"({"Coin": 42})");
    }
}

TEST_F(GameSettingsTest, BadValuesTakeTheirDefaultsOneByOne) {
    // A wrong type or a scale that is not offered costs one warning and resets that setting alone.
    // In the fourth row both null and 1.25 are refused, giving two warnings. Unknown keys such as
    // "later" and missing keys pass silently.
    const struct {
        const char* text;
        bool palette;
        int scale;
        std::size_t warnings;
    } cases[] = {
        {R"({"colorBlindPalette": true, "textScale": 125, "later": 1})", true, 125, 0},
        {R"({"colorBlindPalette": "yes", "textScale": 125})", false, 125, 1},
        {R"({"colorBlindPalette": true, "textScale": 200})", true, 100, 1},
        {R"({"colorBlindPalette": null, "textScale": 1.25})", false, 100, 2},
        {R"({})", false, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        p.dir.Write("settings.json", c.text);
        engine::Log::Reset();
        GameSettings& s = Load();
        EXPECT_EQ(s.ColorBlindPalette(), c.palette);
        EXPECT_EQ(s.TextScale(), c.scale);
        EXPECT_EQ(engine::Log::WarningCount(), c.warnings);
        EXPECT_EQ(p.dir.Read("settings.json"), c.text) << "a readable file is not rewritten at load";
    }
}

TEST_F(GameSettingsTest, UnreadableFileIsLeftAndNotWrittenOver) {
    p.dir.Write("settings.json", R"({"textScale": 150})");
    auto files = std::make_shared<FaultyFileSystem>();
    // A failed read says nothing about the content, so unlike a broken file this one is not moved
    // aside and stays under its name.
    files->Fail(FaultyFileSystem::Op::Read, std::errc::io_error);
    GameSettings& s = Load(files);
    EXPECT_EQ(s.TextScale(), 100);
    // Reads and writes work again from here, so the unchanged file below shows that the settings
    // themselves hold back the save after a failed load. Writing would replace the stored scale of
    // 150 with the default.
    files->Heal();
    s.SetColorBlindPalette(true);
    EXPECT_TRUE(s.ColorBlindPalette()) << "the run goes on with the choice";
    EXPECT_EQ(p.dir.Read("settings.json"), R"({"textScale": 150})");
}

}  // namespace
