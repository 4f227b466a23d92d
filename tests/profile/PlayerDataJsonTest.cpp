#include <gtest/gtest.h>

#include "profile/PlayerDataJson.h"

namespace {

constexpr const char* kDefaultsText =
    R"({"Level":1,"Coin":0,"Diamond":0,"GameLevel":1,"GrandProgress":0,"Vigor":60,"ap":1,"dailymoney":1,)"
    R"("hp":1,"moneymultiply":1,"rangevalue":1,"speed":1,"tailspeed":1,"dailymoneyLastTime":"",)"
    R"("vigorLastTime":"","IsGetVigorLevel":-1,"language":"Chinese","signDay":0,"lastSignDay":"",)"
    R"("isNewPlay":true,"isNewAttack":true,"isNewSkill":true,"isFirstLogin":true,)"
    R"("UIGetCoinsLastAdsTime":"","GetADSDiamondLastTime":"","GetADSCount":2,"latestSeenTime":""})";

ProfileLimits Limits() {
    ProfileLimits l;
    l.maxLevel = 30;
    l.vigorNumMax = 500;
    l.skillMaxLevel = {10, 10, 10, 10, 10, 10};
    return l;
}

}  // namespace

TEST(PlayerDataJson, WritesCompactTextWithEveryKeyInDeclarationOrder) {
    EXPECT_EQ(PlayerDataJson::ToText(PlayerData{}), kDefaultsText);
}

TEST(PlayerDataJson, AcceptsAnyKeyOrderIgnoresUnknownKeysAndDefaultsMissingOnes) {
    const auto r = PlayerDataJson::Parse(
        R"({"language":"English","extra":{"a":[1,2]},"Coin":77,"isNewPlay":false,"tailspeed":4})", Limits());
    ASSERT_TRUE(r.data) << r.error;
    PlayerData expected;
    expected.language = "English";
    expected.Coin = 77;
    expected.isNewPlay = false;
    expected.tailspeed = 4;
    EXPECT_EQ(*r.data, expected);
    EXPECT_TRUE(r.warnings.empty());

    // Writing and reading back must keep the four changed values as well as the defaults around
    // them.
    const auto full = PlayerDataJson::Parse(PlayerDataJson::ToText(expected), Limits());
    ASSERT_TRUE(full.data);
    EXPECT_EQ(*full.data, expected);
}

// Each bad key falls back on its own; the valid key beside it ("Diamond":5) survives.
TEST(PlayerDataJson, BadValueFallsBackForThatKeyOnly) {
    // A whole number out of range moves to the nearest bound: Vigor 900 becomes 500 and GameLevel
    // 0 becomes 1. A value of the wrong kind gives the default instead, so 1.5 coins become 0 and
    // are not cut down to 1.
    const struct {
        const char* member;
        int PlayerData::*field;
        int expected;
    } ints[] = {
        {R"("Coin":"12")", &PlayerData::Coin, 0},
        {R"("Coin":-5)", &PlayerData::Coin, 0},
        {R"("Coin":99999999999)", &PlayerData::Coin, 2147483647},
        {R"("Coin":1.5)", &PlayerData::Coin, 0},
        {R"("Coin":null)", &PlayerData::Coin, 0},
        {R"("Vigor":900)", &PlayerData::Vigor, 500},
        {R"("GrandProgress":130)", &PlayerData::GrandProgress, 100},
        {R"("GameLevel":0)", &PlayerData::GameLevel, 1},
        {R"("GameLevel":31)", &PlayerData::GameLevel, 30},
        {R"("hp":12)", &PlayerData::hp, 10},
        {R"("signDay":9)", &PlayerData::signDay, 7},
        {R"("GetADSCount":40)", &PlayerData::GetADSCount, 2},
        {R"("IsGetVigorLevel":-9)", &PlayerData::IsGetVigorLevel, -1},
    };
    for (const auto& c : ints) {
        const auto r = PlayerDataJson::Parse(std::string("{") + c.member + R"(,"Diamond":5})", Limits());
        ASSERT_TRUE(r.data) << c.member;
        EXPECT_EQ((*r.data).*c.field, c.expected) << c.member;
        EXPECT_EQ(r.data->Diamond, 5) << c.member;
        EXPECT_EQ(r.warnings.size(), 1u) << c.member;
    }

    const auto r = PlayerDataJson::Parse(
        R"({"isNewPlay":"no","language":"Klingon","lastSignDay":"yesterday","vigorLastTime":7,"Diamond":5})",
        Limits());
    ASSERT_TRUE(r.data);
    EXPECT_TRUE(r.data->isNewPlay);
    EXPECT_EQ(r.data->language, "Chinese");
    EXPECT_EQ(r.data->lastSignDay, "");
    EXPECT_EQ(r.data->vigorLastTime, "");
    EXPECT_EQ(r.data->Diamond, 5);
    EXPECT_EQ(r.warnings.size(), 4u);
}

TEST(PlayerDataJson, UnusableTextsAreRefusedWithAReason) {
    // The first 57 characters end inside the key GrandProgress, so the parser runs out of input
    // one place later, at column 58. The text that starts with a zero byte is given its length,
    // 11, because a plain literal would stop at that byte and arrive empty.
    const struct {
        std::string text;
        const char* reasonPart;
    } cases[] = {
        {"", "empty"},
        {std::string(kDefaultsText).substr(0, 57), "line 1, column 58"},
        {"{\"Coin\":1,\n\"Vigor\":}", "line 2"},
        {std::string("\x00\xff\xfe\x13garbage", 11), "parse error"},
        {"[1,2,3]", "expected a JSON object, found array"},
        {"42", "found number"},
    };
    for (const auto& c : cases) {
        const auto r = PlayerDataJson::Parse(c.text, Limits());
        EXPECT_FALSE(r.data) << c.text;
        EXPECT_NE(r.error.find(c.reasonPart), std::string::npos) << r.error;
    }
}

TEST(PlayerDataJson, TheLatestReadingSeenIsNeverEarlierThanAStoredTime) {
    const struct {
        const char* text;
        const char* latest;
    } cases[] = {
        {R"({"vigorLastTime":"2026-12-23 14:03:05","lastSignDay":"2026-12-22 09:00:00"})",
         "2026-12-23 14:03:05"},
        {R"({"GetADSDiamondLastTime":"2026-12-24 08:00:00","latestSeenTime":"2026-12-23 10:00:00"})",
         "2026-12-24 08:00:00"},
        {R"({"vigorLastTime":"2026-12-23 14:03:05","latestSeenTime":"2026-12-25 10:00:00"})",
         "2026-12-25 10:00:00"},
        {R"({"Coin":3})", ""},
    };
    for (const auto& c : cases) {
        const auto r = PlayerDataJson::Parse(c.text, Limits());
        ASSERT_TRUE(r.data) << c.text;
        EXPECT_EQ(r.data->latestSeenTime, c.latest) << c.text;
        EXPECT_TRUE(r.warnings.empty()) << c.text;
    }
}
