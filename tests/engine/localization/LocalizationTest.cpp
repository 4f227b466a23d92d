/*
 * Checks the localization table and the labels that show its terms. The fixture loads a small
 * two-language table into the shared Localization instance, and the tests then switch languages,
 * feed it malformed tables and finally load the table shipped with the assets. Labels write
 * through a setter into local strings, so a test can read exactly what was rendered and when. A
 * refused load or language must leave the earlier state in use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Context.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr const char* kTable = R"({
  "languages": ["Chinese", "English"],
  "terms": {
    "Start/Play": {"Chinese": "开始游戏", "English": "Play"},
    "Setting/Sound": {"Chinese": "音效", "English": "Sound"}
  }
})";

struct LocalizationTest : ::testing::Test {
    Context ctx;
    // The instance is shared by the tests in this process, so the constructor loads kTable again
    // for each test.
    Localization& loc = Localization::Instance();
    LocalizationTest() {
        Log::SetEnabled(false);
        std::string error;
        EXPECT_TRUE(loc.LoadText(kTable, "Strings.json", &error)) << error;
    }
};

TEST_F(LocalizationTest, LabelsRerenderAtOnceOnLanguageChangeAndCatchUpWhenShown) {
    EXPECT_EQ(loc.CurrentLanguage(), "Chinese");
    GameObject& shown = ctx.scene().CreateGameObject("PlayText");
    GameObject& hidden = ctx.scene().CreateGameObject("SoundText");
    std::string shownText, hiddenText;
    auto& a = shown.AddComponent<LocalizedText>();
    // The setter captures a local string by reference, so that string must outlive every render of
    // the label.
    a.SetTextSetter([&](const std::string& t) { shownText = t; });
    a.SetTerm("Start/Play");
    // Deactivated before the label is added, so the label has had no active moment in which to
    // render.
    hidden.SetActive(false);
    auto& b = hidden.AddComponent<LocalizedText>();
    b.SetTextSetter([&](const std::string& t) { hiddenText = t; });
    b.SetTerm("Setting/Sound");
    EXPECT_EQ(shownText, "开始游戏");

    EXPECT_TRUE(loc.SetCurrentLanguage("English"));
    EXPECT_EQ(shownText, "Play");  // no frame needed
    EXPECT_EQ(hiddenText, "");
    // Activation renders in the language current now, so the text goes from empty straight to
    // English without passing through Chinese.
    hidden.SetActive(true);
    EXPECT_EQ(hiddenText, "Sound");

    EXPECT_FALSE(loc.SetCurrentLanguage("French"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("Missing/Term"), "Missing/Term");

    ctx.scene().DestroyImmediate(&shown);
    EXPECT_TRUE(loc.SetCurrentLanguage("Chinese"));  // a destroyed label is no longer called
    EXPECT_EQ(hiddenText, "音效");
}

TEST_F(LocalizationTest, BrokenTablesAreRefusedWholeWithTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\n \"languages\": [\"Chinese\"],\n \"terms\": {\n",
         "Bad.json:4:1: broken JSON: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        // A number the library cannot hold is an error of its own kind, with no position of its own.
        {"{\"languages\": [\"Chinese\"],\n \"terms\": {\"A\": {\"Chinese\": 1e999}}}",
         "Bad.json:2:29: broken JSON: number overflow parsing '1e999'"},
        {R"({"languages": [], "terms": {}})", "Bad.json: \"languages\" must be a non-empty list of names"},
        {R"({"languages": ["Chinese", "English"], "terms": {"A": {"Chinese": "甲"}}})",
         "Bad.json: term \"A\" has no English text"},
        {R"({"languages": ["English"], "terms": {"A": {"English": "a", "German": "b"}}})",
         "Bad.json: term \"A\" has a text in unlisted language \"German\""},
        // The JSON library would keep the second text of a repeated term and drop the first unseen.
        {"{\"languages\": [\"English\"], \"terms\": {\n \"A\": {\"English\": \"a\"},\n \"A\" : {\"English\": "
         "\"b\"}}}",
         "Bad.json:3: \"A\" is given twice in one object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(loc.LoadText(c.text, "Bad.json", &error)) << c.text;
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(loc.Get("Start/Play"), "开始游戏");  // the loaded table is untouched
    }
}

TEST(LocalizationAssets, ShippedTableLoadsWithBothLanguages) {
    Context ctx;
    // The environment variable wins over the compiled-in directory, and the working directory is
    // the last resort.
    const char* dir = std::getenv("LOOPSNAKE_SOURCE_DIR");
#ifdef LOOPSNAKE_TEST_SOURCE_DIR
    const std::string root = dir ? dir : LOOPSNAKE_TEST_SOURCE_DIR;
#else
    const std::string root = dir ? dir : ".";
#endif
    std::string error;
    auto& loc = Localization::Instance();
    ASSERT_TRUE(loc.LoadFile(root + "/assets/Localization/Strings.json", &error)) << error;
    EXPECT_TRUE(loc.HasLanguage("Chinese"));
    EXPECT_TRUE(loc.HasLanguage("English"));
    EXPECT_GT(loc.TermCount(), 0u);
}

}  // namespace
