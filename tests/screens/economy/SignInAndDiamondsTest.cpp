// The sign-in calendar, the free-diamond panel and the exchange inside the real game
// (in-process, headless, shipped data) with a hand-moved clock and a stand-in ad network whose
// videos complete, fail or never answer.
#include <algorithm>
#include <chrono>
#include <climits>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/GameScreensFixture.h"
#include "screens/diamonds/DiamondToOther.h"
#include "screens/diamonds/GetDiamondPanel.h"
#include "screens/signin/SignInItem.h"
#include "screens/signin/UISignIn.h"
#include "screens/skills/ShopToggle.h"
#include "screens/skills/SkillItemBase.h"
#include "screens/skills/SkillUpGroup.h"
#include "screens/skills/UISkillUp.h"
#include "screens/widgets/UIMsgHint.h"
#include "services/ads/AdOffer.h"
#include "services/ads/NORKAdsManager.h"
#include "support/AnalyticsLog.h"
#include "support/Checked.h"
#include "support/ScriptedAds.h"
#include "tables/ModelManager.h"
#include "tables/loginAwardModel.h"

namespace {

using std::chrono::days;
using std::chrono::hours;

class Economy : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the setup would go on with a half-loaded game.
        if (HasFatalFailure()) return;
        signIn = UISignIn::Instance();
        diamonds = GetDiamondPanel::Instance();
        exchange = canvas->GetUiElement<DiamondToOther>(9);
        ASSERT_NE(signIn, nullptr);
        ASSERT_NE(diamonds, nullptr);
        ASSERT_NE(exchange, nullptr);
        ads = &ScriptedAds::Install();
        // The expected texts are English, and some tests switch to Chinese, so the language is set
        // again for each test.
        engine::Localization::Instance().SetCurrentLanguage("English");
    }
    // The ads manager is reached through a shared instance, so the scripted provider is taken out
    // before the next test boots.
    void TearDown() override { NORKAdsManager::Instance().SetProvider(nullptr); }

    PlayerManager& player() { return PlayerManager::GetInstance(); }
    template <typename T>
    T* At(NorkCore::UIPanelBase* panel, const char* path) {
        auto* t = panel->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    bool Active(NorkCore::UIPanelBase* panel, const char* path) {
        auto* t = panel->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    bool Interactable(NorkCore::UIPanelBase* panel, const char* path) {
        auto* b = At<engine::ui::Button>(panel, path);
        return b && b->interactable();
    }
    std::string TextAt(NorkCore::UIPanelBase* panel, const char* path) {
        auto* t = At<engine::ui::Text>(panel, path);
        return t ? t->text() : "<none>";
    }
    engine::ui::ClickResult Click(const std::string& path) {
        return engine::ui::EventSystem::current()->ClickPath(path);
    }
    /// A press on the dimmed screen outside every panel's body (near the bottom edge).
    void ClickOutside() { engine::ui::EventSystem::current()->ClickAt({kW / 2, 12}); }
    std::string LastToast() {
        auto texts = testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").ShownTexts();
        return texts.empty() ? "" : texts.back();
    }
    std::vector<SignTpye> States() {
        std::vector<SignTpye> s;
        for (const auto& item : signIn->Items()) s.push_back(item.Get()->State());
        return s;
    }
    const Tables::loginAwardModel* Gift(int day) {
        return Tables::ModelManager::Instance().getModel<Tables::loginAwardModel>("loginAward", day);
    }

    UISignIn* signIn = nullptr;
    GetDiamondPanel* diamonds = nullptr;
    DiamondToOther* exchange = nullptr;
    ScriptedAds* ads = nullptr;
};

// Short names keep a seven-day row readable: T is a collected day, G the one that can be collected
// now, N a day that cannot be collected yet.
constexpr SignTpye T = SignTpye::GetTrue, G = SignTpye::Get, N = SignTpye::GetNo;

}  // namespace

TEST_F(Economy, CalendarPaysCoinsTimesTheLevelPassedAndDiamondsAsTheyStandTripledByAVideo) {
    // The shipped calendar's day 1 gives coins and its day 3 diamonds, in the table's amounts.
    ASSERT_TRUE(Gift(1) && Gift(1)->proptype == 0);
    ASSERT_TRUE(Gift(3) && Gift(3)->proptype != 0);
    const int dayCoins = Gift(1)->value, dayGems = Gift(3)->value;
    struct Case {
        int passed, signDay;
        bool video;
        int coins, diamonds;
        float shownCoins;  // the row's amount, 0 for a diamond day
    } cases[] = {
        {12, 0, false, 12 * dayCoins, 0, 12.0f * dayCoins},
        {12, 0, true, 3 * 12 * dayCoins, 0, 12.0f * dayCoins},
        {12, 2, false, 0, dayGems, 0},
        {12, 2, true, 0, 3 * dayGems, 0},
        {1, 0, false, dayCoins, 0, 1.0f * dayCoins},
        {-1, 0, true, 3 * dayCoins, 0, 1.0f * dayCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "passed " << c.passed << " day " << c.signDay + 1
                                          << (c.video ? " video" : " button"));
        player().SetIsGetVigorLevel(c.passed);
        player().SetSignDayCount(c.signDay);
        player().SetSignDate(player().NowText());
        clock->Advance(days(1));
        const int coins = player().GetCoinCount(), gems = player().GetDiamondCount();
        signIn->Show();
        ASSERT_TRUE(signIn->Visible());
        ASSERT_EQ(signIn->CollectableIndex(), c.signDay);
        EXPECT_EQ(signIn->Items()[c.signDay].Get()->AmountText(),
                  c.shownCoins > 0 ? Tools::CoinsIntToString(c.shownCoins) : std::to_string(dayGems));
        const std::string day = "SignBg/Itmes/Day" + std::to_string(c.signDay + 1);
        EXPECT_TRUE(Active(signIn, (day + "/Select").c_str()));
        EXPECT_NE(Active(signIn, (day + "/Text/Image").c_str()), c.diamonds > 0) << "coin icon";
        EXPECT_EQ(Active(signIn, (day + "/Text/Image (1)").c_str()), c.diamonds > 0) << "diamond icon";

        EXPECT_EQ(Click(c.video ? "UISignIn/SignBg/BtnGround/Button (1)" : "UISignIn/SignBg/BtnGround/Button")
                      .reason,
                  "");
        EXPECT_EQ(player().GetCoinCount() - coins, c.coins);
        EXPECT_EQ(player().GetDiamondCount() - gems, c.diamonds);
        EXPECT_EQ(LastToast(), c.diamonds > 0 ? "You get: " + std::to_string(c.diamonds) + " gems."
                                              : "You get: " + std::to_string(c.coins) + " coins.");
        EXPECT_EQ(player().GetSignDayCount(), c.signDay + 1);
        EXPECT_EQ(player().GetSignDate(), player().NowText());
        EXPECT_TRUE(Active(signIn, (day + "/Image").c_str())) << "collected mark";
        EXPECT_FALSE(Interactable(signIn, "SignBg/BtnGround/Button"));
        EXPECT_FALSE(Interactable(signIn, "SignBg/BtnGround/Button (1)"));
    }
    EXPECT_EQ(testsupport::Last(ads->shown, "videos shown"), signIn->PlacementId());
}

TEST_F(Economy, CalendarGivesOneRowPerNewDateWhateverTheGapAndANewCycleAfterSeven) {
    PlayerManager::GetInstance().SetGameLevel(5);
    // The sign-in button appears only after level 3 and the level was set after the boot, so the
    // start screen must look again before the button can be clicked.
    start->IsShowSign();
    ASSERT_EQ(Click("StartGame/SignBtn").reason, "");
    ASSERT_TRUE(signIn->Visible());
    EXPECT_EQ(States(), (std::vector<SignTpye>{G, N, N, N, N, N, N}));
    EXPECT_EQ(Click("UISignIn/SignBg/BtnGround/Button").reason, "");
    EXPECT_FALSE(start->transform().Find("SignBtn/Image")->gameObject().activeSelf()) << "reminder gone";

    // Same day, later: nothing to collect, both buttons off.
    clock->Advance(hours(11));
    signIn->Show();
    EXPECT_EQ(signIn->CollectableIndex(), -1);
    EXPECT_EQ(States(), (std::vector<SignTpye>{T, N, N, N, N, N, N}));
    EXPECT_FALSE(Interactable(signIn, "SignBg/BtnGround/Button"));
    EXPECT_FALSE(Interactable(signIn, "SignBg/BtnGround/Button (1)"));
    const int coins = player().GetCoinCount();
    // Calling the handler directly gets past the disabled button and shows that the handler itself
    // refuses a second collection.
    signIn->ClickBtn();
    EXPECT_EQ(player().GetCoinCount(), coins) << "a second collection the same day";

    // 12:00 + 11 h is 23:00; one hour later is a new date.
    clock->Advance(hours(1));
    signIn->Show();
    // Only 12 hours have passed since the first collection, yet the next row is open: the calendar
    // compares dates, not elapsed time.
    EXPECT_EQ(States(), (std::vector<SignTpye>{T, G, N, N, N, N, N}));
    signIn->ClickBtn();

    // Three days missed: only the next row, no skipped day paid.
    clock->Advance(days(4));
    signIn->Show();
    // After a jump of four days the third row opens, not the sixth, since the row follows the
    // number of collections.
    EXPECT_EQ(States(), (std::vector<SignTpye>{T, T, G, N, N, N, N}));
    signIn->ClickBtn();
    EXPECT_EQ(player().GetSignDayCount(), 3);

    // A full cycle: nothing to collect until the reminder, on a later day, starts a new one.
    player().SetSignDayCount(7);
    clock->Advance(days(1));
    signIn->Show();
    EXPECT_EQ(signIn->CollectableIndex(), -1);
    EXPECT_EQ(States(), (std::vector<SignTpye>(7, T)));
    // Showing the panel on a new day left all seven rows collected; this call is what starts the
    // new cycle, and the panel is shown again to refresh its rows.
    start->ShowSignPoint();
    signIn->Show();
    EXPECT_EQ(States(), (std::vector<SignTpye>{G, N, N, N, N, N, N}));

    ClickOutside();
    EXPECT_FALSE(signIn->Visible());
    signIn->Show();
    EXPECT_EQ(Click("UISignIn/Bg/X").reason, "");
    EXPECT_FALSE(signIn->Visible());
}

TEST_F(Economy, CalendarVideoThatFailsOrNeverAnswersChangesNothing) {
    ads->ready = false;
    signIn->Show();
    EXPECT_FALSE(Active(signIn, "SignBg/BtnGround/Button (1)")) << "no video ready: no video button";
    EXPECT_TRUE(Interactable(signIn, "SignBg/BtnGround/Button"));

    ads->ready = true;
    signIn->Show();
    const int coins = player().GetCoinCount();
    ads->answer = ScriptedAds::Answer::Failed;
    EXPECT_EQ(Click("UISignIn/SignBg/BtnGround/Button (1)").reason, "");
    EXPECT_EQ(player().GetCoinCount(), coins);
    EXPECT_EQ(player().GetSignDayCount(), 0);
    EXPECT_TRUE(Interactable(signIn, "SignBg/BtnGround/Button")) << "the buttons stay as they were";
    EXPECT_TRUE(Interactable(signIn, "SignBg/BtnGround/Button (1)"));

    ads->answer = ScriptedAds::Answer::Never;
    EXPECT_EQ(Click("UISignIn/SignBg/BtnGround/Button (1)").reason, "");
    ctx.Simulate(1.0);
    EXPECT_EQ(player().GetCoinCount(), coins);
    EXPECT_EQ(player().GetSignDayCount(), 0);
    EXPECT_FALSE(Interactable(signIn, "SignBg/BtnGround/Button")) << "locked while the answer may come";
    // The player gives up on the video and collects once; the late answer pays nothing more.
    ctx.Simulate(AdOffer::kNoAnswerGrace);
    EXPECT_EQ(Click("UISignIn/SignBg/BtnGround/Button").reason, "");
    const int once = player().GetCoinCount();
    EXPECT_GT(once, coins);
    ads->AnswerPendingOnce(AdsResult::Complete);
    EXPECT_EQ(player().GetCoinCount(), once);
    EXPECT_EQ(player().GetSignDayCount(), 1);
}

TEST_F(Economy, FreeDiamondsTwicePerDayBackToTwoOnTheNextDate) {
    EXPECT_EQ(Click("TopItems/DiamondItem/Add").reason, "");
    ASSERT_TRUE(diamonds->Visible());
    EXPECT_EQ(TextAt(diamonds, "BG/Text"), "2 left");
    for (int left : {1, 0}) {
        const int gems = player().GetDiamondCount();
        EXPECT_EQ(Click("GetDiamondPanel/BG/Button").reason, "");
        EXPECT_FALSE(diamonds->Visible()) << "a completed video closes the panel";
        EXPECT_EQ(player().GetDiamondCount(), gems + 10);
        EXPECT_EQ(LastToast(), "You get: 10 gems.");
        EXPECT_EQ(player().GetADSDiamondCout(), left);
        EXPECT_EQ(player().GetADSDiamondLastTime(), player().NowText());
        clock->Advance(hours(1));
        diamonds->Show();
        EXPECT_EQ(TextAt(diamonds, "BG/Text"), std::to_string(left) + " left");
    }
    EXPECT_FALSE(Interactable(diamonds, "BG/Button"));
    const std::size_t shown = ads->shown.size();
    diamonds->ClickBtn();
    EXPECT_EQ(ads->shown.size(), shown) << "no video once the day's two are used";

    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    clock->Advance(days(1));
    diamonds->Show();
    EXPECT_EQ(TextAt(diamonds, "BG/Text"), "今日剩余2次");
    EXPECT_TRUE(Interactable(diamonds, "BG/Button"));
    EXPECT_EQ(testsupport::Last(ads->shown, "videos shown"), diamonds->PlacementId());
    ClickOutside();
    EXPECT_FALSE(diamonds->Visible());
}

TEST_F(Economy, FreeDiamondVideoNotReadyFailedOrUnansweredKeepsTheAllowance) {
    diamonds->Show();
    // Readiness changes while the panel is already open, so the handler has to check it at the
    // moment of the press.
    ads->ready = false;
    diamonds->ClickBtn();
    EXPECT_TRUE(ads->shown.empty()) << "no video ready: nothing happens";

    ads->ready = true;
    ads->answer = ScriptedAds::Answer::Failed;
    diamonds->ClickBtn();
    ads->answer = ScriptedAds::Answer::Never;
    diamonds->ClickBtn();
    ctx.Simulate(1.0);
    // The failed and the unanswered video were both shown; the press without a ready video added
    // nothing to the list.
    EXPECT_EQ(ads->shown.size(), 2u);
    EXPECT_TRUE(diamonds->Visible());
    EXPECT_EQ(player().GetDiamondCount(), 0);
    EXPECT_EQ(player().GetADSDiamondCout(), 2);
    // The date still has its starting value, so neither the count nor the date is touched before a
    // video completes.
    EXPECT_EQ(player().GetADSDiamondLastTime(), engine::TimeText::MinDateText());
    ads->AnswerPendingOnce(AdsResult::Complete);  // the video answers at last
    EXPECT_EQ(player().GetDiamondCount(), 10);
    EXPECT_EQ(player().GetADSDiamondCout(), 1);
}

TEST_F(Economy, BothVideosReportTheirStartAndTheirEndWithTheGameLevel) {
    // Flattens each ad event to its name, the game level and the completion answer. Start events
    // have no completion value and get a dash, which tells them apart from the end events.
    auto adEvents = [&] {
        std::vector<std::string> out;
        for (const auto& e : testsupport::AnalyticsRecords(data.path(), "event")) {
            const std::string name = e.value("name", "");
            if (name.find("广告") == std::string::npos) continue;
            out.push_back(name + " " + e["params"].value("最大关卡编号", "") + " " +
                          e["params"].value("广告是否观看完成", "-"));
        }
        return out;
    };
    player().SetGameLevel(5);
    signIn->Show();
    ads->answer = ScriptedAds::Answer::Failed;
    signIn->ClickVideoBtn();
    ads->answer = ScriptedAds::Answer::Complete;
    signIn->ClickVideoBtn();
    diamonds->Show();
    ads->answer = ScriptedAds::Answer::Failed;
    diamonds->ClickBtn();
    ads->answer = ScriptedAds::Answer::Never;
    diamonds->ClickBtn();
    // The calendar's two videos give a start and an end each, which is 4; the failed diamond video
    // gives 2 more and the unanswered one only its start, so 7.
    EXPECT_EQ(adEvents().size(), 7u) << "no end before the video answers";
    ads->AnswerPendingOnce(AdsResult::Complete);
    EXPECT_EQ(adEvents(), (std::vector<std::string>{
                              "点击7日奖励广告 5 -",
                              "离开7日奖励广告 5 否",
                              "点击7日奖励广告 5 -",
                              "离开7日奖励广告 5 是",
                              "点击领取钻石广告 5 -",
                              "离开领取钻石广告 5 否",
                              "点击领取钻石广告 5 -",
                              "离开领取钻石广告 5 是",
                          }));
}

TEST_F(Economy, ExchangeRatesFollowTheDailyIncomeLevelAndTheChoiceStaysWithinTheBalance) {
    player().SetDiamond(2);
    player().SetdailymoneyLevel(3);
    EXPECT_EQ(Click("TopItems/CoinItem/Add").reason, "");
    ASSERT_TRUE(exchange->Visible());
    EXPECT_EQ(exchange->mode, 0);
    EXPECT_EQ(TextAt(exchange, "BG/Titel"), "Coins Exchange ");
    EXPECT_TRUE(Active(exchange, "BG/Image (2)/OtherNum/Coin"));
    EXPECT_FALSE(Active(exchange, "BG/Image (2)/OtherNum/Vigor"));
    EXPECT_FALSE(Interactable(exchange, "BG/Image (1)/SubBtn"));
    // With a balance of 2 the first two presses are accepted and the third is refused, because the
    // add button goes off once the choice equals the balance.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Click("DiamondToOther/BG/Image (1)/AddBtn").ok, i < 2) << i;
    EXPECT_EQ(exchange->diamondNum, 2);
    // Coins are diamonds times income level times 3000, here 2 x 3 x 3000 = 18000.
    EXPECT_EQ(exchange->otherNum, 2 * 3 * 3000);
    EXPECT_EQ(TextAt(exchange, "BG/Image (1)/DiamondNum"), "2");
    EXPECT_EQ(TextAt(exchange, "BG/Image (2)/OtherNum"), Tools::CoinsIntToString(18000));
    const int coins = player().GetCoinCount();
    EXPECT_EQ(Click("DiamondToOther/BG/OkBtn").reason, "");
    EXPECT_EQ(player().GetCoinCount(), coins + 18000);
    EXPECT_EQ(player().GetDiamondCount(), 0);
    EXPECT_EQ(LastToast(), "You get: 18000 coins.");
    EXPECT_FALSE(exchange->Visible());

    player().SetDiamond(3);
    player().SetVigor(10);
    EXPECT_EQ(Click("TopItems/VigorItem/Add").reason, "");
    EXPECT_EQ(TextAt(exchange, "BG/Titel"), "Exchange Energy");
    EXPECT_FALSE(Active(exchange, "BG/Image (2)/OtherNum/Coin"));
    EXPECT_TRUE(Active(exchange, "BG/Image (2)/OtherNum/Vigor"));
    exchange->ClickOk();
    EXPECT_TRUE(exchange->Visible()) << "nothing chosen: no trade";
    // Three adds reach the balance of 3, and four subtractions try to go one below zero; the
    // choice has to stop at 0.
    for (int i = 0; i < 3; ++i) exchange->ClickAdd();
    for (int i = 0; i < 4; ++i) exchange->ClickSub();
    EXPECT_EQ(exchange->diamondNum, 0);
    EXPECT_FALSE(Interactable(exchange, "BG/Image (1)/SubBtn"));
    EXPECT_TRUE(Interactable(exchange, "BG/Image (1)/AddBtn"));
    exchange->ClickAdd();
    exchange->ClickAdd();
    // Two diamonds give 10 energy, 5 each, with the income level still at 3. The trade then takes
    // energy from 10 to 20 and diamonds from 3 to 1.
    EXPECT_EQ(TextAt(exchange, "BG/Image (2)/OtherNum"), "10");
    exchange->ClickOk();
    EXPECT_EQ(player().GetVigorCount(), 20);
    EXPECT_EQ(player().GetDiamondCount(), 1);
    EXPECT_EQ(LastToast(), "You get: 10energy.");

    engine::Localization::Instance().SetCurrentLanguage("Chinese");
    // Mode 0 trades for coins and mode 1 for energy. The language is switched first because the
    // title is checked right after Show.
    exchange->Show(0);
    EXPECT_EQ(TextAt(exchange, "BG/Titel"), "消耗钻石兑换金币");
    exchange->Show(1);
    EXPECT_EQ(TextAt(exchange, "BG/Titel"), "消耗钻石兑换体力");
    EXPECT_EQ(Click("DiamondToOther/CloseBtn/X").reason, "");
    EXPECT_FALSE(exchange->Visible());
    EXPECT_EQ(player().GetDiamondCount(), 1) << "closing trades nothing";
}

TEST_F(Economy, ExchangeRefusesEnergyAboveTheMaximumAndCoinsAboveTheLargestBalance) {
    const int vigorMax = ConfigManager::GetInstance().GetAccordTimeConfig().vigorNumMax;
    player().SetDiamond(5);
    // One diamond's 5 energy does not fit in the 2 left below the maximum. The trade is refused as
    // a whole: no part of it is paid, no diamond is taken and the panel stays open.
    player().SetVigor(vigorMax - 2);
    exchange->Show(1);
    exchange->ClickAdd();
    exchange->ClickOk();
    EXPECT_EQ(LastToast(), "Max energy is " + std::to_string(vigorMax));
    EXPECT_EQ(player().GetDiamondCount(), 5) << "nothing spent";
    EXPECT_EQ(player().GetVigorCount(), vigorMax - 2);
    EXPECT_TRUE(exchange->Visible());

    // One diamond's coins still fit under the largest balance, a second one's would be cut off.
    player().SetdailymoneyLevel(1);
    player().SetCoin(INT_MAX - 5000);
    exchange->Show(0);
    for (int i = 0; i < 3; ++i) exchange->ClickAdd();
    // One diamond is worth 3000 coins at income level 1 and 5000 still fit. A second would make
    // 6000, so the choice stops at 1 although five diamonds are at hand.
    EXPECT_EQ(exchange->diamondNum, 1);
    EXPECT_FALSE(Interactable(exchange, "BG/Image (1)/AddBtn"));
    exchange->ClickOk();
    // The balance is INT_MAX - 5000 + 3000, so the full amount arrives uncut.
    EXPECT_EQ(player().GetCoinCount(), INT_MAX - 2000);
    EXPECT_EQ(player().GetDiamondCount(), 4);
}

TEST_F(Economy, AShopShortOfCoinsOpensTheCoinExchange) {
    auto* group = canvas->GetUiElement<SkillUpGroup>(6);
    ASSERT_NE(group, nullptr);
    group->transform()
        .Find("BottomBtnGroup/Upgrade")
        ->gameObject()
        .GetComponent<ShopToggle>()
        ->toggle()
        ->SetIsOn(true);
    player().SetCoin(0);
    SkillItemBase* row = nullptr;
    for (const auto& item : testsupport::Found(UISkillUp::Instance(), "UISkillUp").Items())
        if (item.Get() && item.Get()->GetSkill() == Skill::ap) row = item.Get();
    ASSERT_NE(row, nullptr);
    exchange->Show(1);
    exchange->Close();
    row->ClickBuy();
    EXPECT_TRUE(exchange->Visible());
    EXPECT_EQ(exchange->mode, 0);
    EXPECT_EQ(player().GetapLevel(), 1);
}
