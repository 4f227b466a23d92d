// The skill shops inside the real game: prices, the rule that snake skills stay within five
// levels of attack, the last level, the red dots and the bottom toggles' slides.
#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "profile/SkillTable.h"
#include "screens/GameScreensFixture.h"
#include "screens/skills/ShopToggle.h"
#include "screens/skills/SkillItemBase.h"
#include "screens/skills/SkillShop.h"
#include "screens/skills/SkillUpGroup.h"
#include "screens/skills/UICoinsUP.h"
#include "screens/skills/UISkillUp.h"
#include "support/AnalyticsLog.h"
#include "support/Checked.h"

namespace {

class SkillShops : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        group = canvas->GetUiElement<SkillUpGroup>(6);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(group, nullptr);
        upgrade = group->transform().Find("BottomBtnGroup/Upgrade")->gameObject().GetComponent<ShopToggle>();
        shopping =
            group->transform().Find("BottomBtnGroup/Shopping")->gameObject().GetComponent<ShopToggle>();
        ASSERT_NE(upgrade, nullptr);
        ASSERT_NE(shopping, nullptr);
    }

    /// The snake shop's row for `skill` (the shop opened through its toggle).
    SkillItemBase* Row(Skill skill) {
        upgrade->toggle()->SetIsOn(true);
        for (const auto& item : testsupport::Found(UISkillUp::Instance(), "UISkillUp").Items())
            if (item.Get() && item.Get()->GetSkill() == skill) return item.Get();
        return nullptr;
    }

    SkillUpGroup* group = nullptr;
    ShopToggle* upgrade = nullptr;
    ShopToggle* shopping = nullptr;
};

}  // namespace

TEST_F(SkillShops, HitPointsStayWithinFiveLevelsOfAttack) {
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetCoin(1000000);
    SkillItemBase* hp = Row(Skill::hp);
    ASSERT_NE(hp, nullptr);
    for (int i = 0; i < 8; ++i) hp->ClickBuy();
    EXPECT_EQ(player.GethpLevel(), 1 + SkillItemBase::kAheadOfAttack);
    EXPECT_EQ(hp->PriceColor(), "#FFEB04") << "yellow while blocked";
    EXPECT_TRUE(testsupport::Found(UISkillUp::Instance(), "UISkillUp").HintShown());
    ctx.Simulate(2.0);
    EXPECT_FALSE(testsupport::Found(UISkillUp::Instance(), "UISkillUp").HintShown())
        << "the hint goes after 1.5 s";

    const int coins = player.GetCoinCount();
    Row(Skill::ap)->ClickBuy();
    EXPECT_EQ(player.GetapLevel(), 2);
    EXPECT_LT(player.GetCoinCount(), coins);
    hp->ClickBuy();
    EXPECT_EQ(player.GethpLevel(), 7);
}

TEST_F(SkillShops, LastLevelSaysMaxInTheLanguageAndCostsNothing) {
    PlayerManager& player = PlayerManager::GetInstance();
    // Levels count from 1 and the table has one row for each, so the row count is also the highest
    // level.
    const int last = SkillTable::RowCount(Skill::ap);
    player.SetapLevel(last);
    // The balance is small but not zero, so a charge taken at the last level would show in the
    // final check.
    player.SetCoin(10);
    for (auto [language, text] : {std::pair{"English", "Max"}, std::pair{"Chinese", "满级"}}) {
        engine::Localization::Instance().SetCurrentLanguage(language);
        SkillItemBase* ap = Row(Skill::ap);
        // On the second pass the toggle is already on, so the row is told directly to write its
        // text again in the new language.
        ap->Show();
        EXPECT_EQ(ap->PriceText(), text);
        EXPECT_EQ(ap->PriceColor(), "#FFFFFF");
        ap->ClickBuy();
        EXPECT_EQ(player.GetapLevel(), last);
        EXPECT_EQ(player.GetCoinCount(), 10);
    }
}

// Every row of both shops shows its skill's icon and the value the next level gives beside the
// current one; a purchase moves both on, and at the last level only the current value stays.
TEST_F(SkillShops, RowsShowTheirIconAndTheNextLevelsValue) {
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetCoin(1000000);
    std::vector<std::pair<ShopToggle*, SkillItemBase*>> rows;
    for (auto [toggle, shop] : {std::pair<ShopToggle*, SkillShop*>{upgrade, UISkillUp::Instance()},
                                std::pair<ShopToggle*, SkillShop*>{shopping, UICoinsUP::Instance()}})
        for (const auto& item : shop->Items())
            if (item.Get()) rows.emplace_back(toggle, item.Get());
    ASSERT_EQ(rows.size(), 6u);
    std::set<std::string> sprites;
    for (auto [toggle, row] : rows) {
        toggle->toggle()->SetIsOn(true);  // the open shop refreshes its rows on a purchase
        const Skill skill = row->GetSkill();
        SCOPED_TRACE(SkillTable::TableName(skill));
        auto* icon = row->transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() / (icon->sprite() + ".png")))
            << icon->sprite();
        sprites.insert(icon->sprite());

        // Table values are single precision: "6.12", never the digits of the widened double.
        const auto at = [skill](int level) {
            return fmt::format("{}", static_cast<float>(SkillTable::Row(skill, level)->value));
        };
        row->Show();
        EXPECT_EQ(row->ValueText(), at(1) + " → " + at(2));
        row->ClickBuy();
        EXPECT_EQ(row->ValueText(), at(2) + " → " + at(3));
        player.SetSkillLevel(skill, SkillTable::RowCount(skill));
        row->Show();
        EXPECT_EQ(row->ValueText(), at(SkillTable::RowCount(skill))) << "nothing beyond the last level";
        player.SetSkillLevel(skill, 1);
    }
    EXPECT_EQ(sprites.size(), rows.size()) << "one icon per skill";
}

TEST_F(SkillShops, OneCoinShortIsRedAndBuysNothing) {
    PlayerManager& player = PlayerManager::GetInstance();
    // Row 1 holds what a player at level 1 pays to reach level 2.
    const int price = SkillTable::Row(Skill::speed, 1)->price;
    // Set before the shop opens, because SetCoin raises no event and an open row would keep the
    // colour of the old balance.
    player.SetCoin(price - 1);
    SkillItemBase* speed = Row(Skill::speed);
    EXPECT_EQ(speed->PriceColor(), "#FF0000");
    speed->ClickBuy();
    EXPECT_EQ(player.GetspeedLevel(), 1);
    EXPECT_EQ(player.GetCoinCount(), price - 1);
    // One more coin and the open shop refreshes itself: the price turns white and buying works.
    player.AddCoin(1);
    EXPECT_EQ(speed->PriceColor(), "#FFFFFF");
    speed->ClickBuy();
    EXPECT_EQ(player.GetspeedLevel(), 2);
    // The balance was exactly the price, so this also shows that a purchase may use up the last
    // coin.
    EXPECT_EQ(player.GetCoinCount(), 0);
}

TEST_F(SkillShops, RedDotsFollowTheBalanceButNeverShowOverTheirOpenShop) {
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetCoin(0);
    player.AddCoin(0);  // SetCoin raises nothing; the dots follow CoinChangedEvent
    EXPECT_FALSE(upgrade->DotShown());
    EXPECT_FALSE(shopping->DotShown());
    player.AddCoin(1000000);
    EXPECT_TRUE(upgrade->DotShown());
    EXPECT_TRUE(shopping->DotShown());

    upgrade->toggle()->SetIsOn(true);
    EXPECT_FALSE(upgrade->DotShown());
    EXPECT_TRUE(testsupport::Found(UISkillUp::Instance(), "UISkillUp").IsShown());
    Row(Skill::hp)->ClickBuy();  // the coin change re-runs both dots
    EXPECT_FALSE(upgrade->DotShown()) << "its shop is open";
    EXPECT_TRUE(shopping->DotShown());
    // The toggles share a group: opening the coin shop closes the snake shop.
    shopping->toggle()->SetIsOn(true);
    EXPECT_FALSE(testsupport::Found(UISkillUp::Instance(), "UISkillUp").IsShown());
    EXPECT_TRUE(testsupport::Found(UICoinsUP::Instance(), "UICoinsUP").IsShown());
    EXPECT_FALSE(shopping->DotShown());
}

TEST_F(SkillShops, BottomTogglesSlideOutForALevelAndBack) {
    auto* up = Rect(group, "BottomBtnGroup/Upgrade");
    auto* shop = Rect(group, "BottomBtnGroup/Shopping");
    // Lays the canvas out first, so the positions and the on-screen checks below don't read stale
    // rectangles.
    engine::ui::UiSystem::Get().UpdateLayout();
    EXPECT_FLOAT_EQ(up->anchoredPosition().x, 270);
    EXPECT_FLOAT_EQ(shop->anchoredPosition().x, 810);
    EXPECT_TRUE(OnScreen(up, "Upgrade"));
    EXPECT_TRUE(OnScreen(shop, "Shopping"));
    start->OnPlay();
    ctx.Simulate(3.0);
    // Both toggles travel 730 units outwards: 270 - 730 = -460 on the left and 810 + 730 = 1540 on
    // the right. The positions after LeaveGame() must be the starting ones again.
    EXPECT_FLOAT_EQ(up->anchoredPosition().x, -460);
    EXPECT_FLOAT_EQ(shop->anchoredPosition().x, 1540);
    EXPECT_FALSE(OnScreen(up, "Upgrade"));
    EXPECT_FALSE(OnScreen(shop, "Shopping"));
    PlayManager::GetInstance().LeaveGame();
    ctx.Simulate(1.5);
    EXPECT_FLOAT_EQ(up->anchoredPosition().x, 270);
    EXPECT_FLOAT_EQ(shop->anchoredPosition().x, 810);
}

TEST_F(SkillShops, APurchaseIsReportedWithTheSkillsNewLevelAndARefusalIsNot) {
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetCoin(1000000);
    auto upgrades = [&] {
        std::vector<std::string> out;
        for (const auto& e : testsupport::AnalyticsRecords(data.path(), "event")) {
            const std::string name = e.value("name", "");
            if (name.rfind("升级", 0) == 0)
                out.push_back(name + " " + e["params"].value("技能名称", "") + " " +
                              e["params"].value("技能等级", ""));
        }
        return out;
    };
    Row(Skill::ap)->ClickBuy();
    for (int i = 0; i < SkillItemBase::kAheadOfAttack + 1; ++i) Row(Skill::speed)->ClickBuy();
    shopping->toggle()->SetIsOn(true);
    for (const auto& item : testsupport::Found(UICoinsUP::Instance(), "UICoinsUP").Items())
        if (item.Get() && item.Get()->GetSkill() == Skill::dailymoney) item.Get()->ClickBuy();
    player.SetCoin(0);
    Row(Skill::hp)->ClickBuy();
    EXPECT_EQ(upgrades(), (std::vector<std::string>{
                              "升级攻击力等级技能 攻击力等级 2",
                              "升级速度等级技能 速度等级 2",
                              "升级速度等级技能 速度等级 3",
                              "升级速度等级技能 速度等级 4",
                              "升级速度等级技能 速度等级 5",
                              "升级速度等级技能 速度等级 6",
                              "升级速度等级技能 速度等级 7",
                              "升级每日收益等级技能 每日收益等级 2",
                          }))
        << "speed stops five levels above attack; a purchase without coins is not reported";
}
