// The start screen and the top bar inside the real game (in-process, headless): where their
// slides end, the difficulty warning, the sign-in dot and the coin icon's pulse.
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "screens/GameScreensFixture.h"
#include "screens/widgets/UIHint.h"
#include "screens/widgets/UIMsgHint.h"
#include "screens/widgets/YoyoMove.h"
#include "support/Checked.h"

namespace {
using StartScreenPanels = GameScreens;
}  // namespace

TEST_F(StartScreenPanels, SlidesEndInViewOrWhollyOutOfIt) {
    PlayerManager::GetInstance().SetGameLevel(5);  // the sign-in button is shown
    start->IsShowSign();
    const char* startWidgets[] = {"GameName", "Play", "Setting", "SignBtn"};
    const char* counters[] = {"CoinItem", "VigorItem", "DiamondItem"};
    for (const char* w : startWidgets) EXPECT_TRUE(OnScreen(Rect(start, w), w));
    for (const char* c : counters) EXPECT_TRUE(OnScreen(Rect(top, c), c));
    // The art in the middle idles there and goes with the title.
    const char* stage = "GameName/Stage";
    EXPECT_TRUE(OnScreen(Rect(start, stage), stage));
    EXPECT_NE(Rect(start, stage)->gameObject().GetComponent<YoyoMove>()->tween(), nullptr);

    PlayerManager::GetInstance().SetIsNewPlay(false);
    start->OnPlay();
    ctx.Simulate(3.0);
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Playing);
    const float outX[] = {1000, -1000, -460, -460};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Rect(start, startWidgets[i])->anchoredPosition().x, outX[i]) << startWidgets[i];
        EXPECT_FALSE(OnScreen(Rect(start, startWidgets[i]), startWidgets[i]));
    }
    for (const char* c : counters) {
        EXPECT_FLOAT_EQ(Rect(top, c)->anchoredPosition().y, TopItems::kHiddenY) << c;
        EXPECT_FALSE(OnScreen(Rect(top, c), c));
    }
    EXPECT_FALSE(OnScreen(Rect(start, stage), stage));

    PlayManager::GetInstance().LeaveGame();
    ctx.Simulate(1.5);
    const float inX[] = {0, 0, 16, 16};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Rect(start, startWidgets[i])->anchoredPosition().x, inX[i]) << startWidgets[i];
        EXPECT_TRUE(OnScreen(Rect(start, startWidgets[i]), startWidgets[i]));
    }
    for (const char* c : counters) {
        EXPECT_FLOAT_EQ(Rect(top, c)->anchoredPosition().y, TopItems::kShownY) << c;
        EXPECT_TRUE(OnScreen(Rect(top, c), c));
    }
    EXPECT_TRUE(OnScreen(Rect(start, stage), stage));
    // The slide back ends by showing the warning object again.
    EXPECT_TRUE(start->transform().Find("WarringHint")->gameObject().activeSelf());
}

TEST_F(StartScreenPanels, WarningOnlyForNewLevelsUpToForty) {
    PlayerWarring* warring = PlayerWarring::Instance();
    ASSERT_NE(warring, nullptr);
    // Skill level 1 is weak against every early level's monsters in the shipped data.
    warring->ShowWarring(1);
    const bool attack = warring->levelBlood >= 3 * warring->snakeAttack;
    const bool hp = 18 * warring->levelAttack >= warring->snakeHp;
    EXPECT_EQ(warring->AttackShown(), attack);
    EXPECT_EQ(warring->HpShown(), hp);
    EXPECT_GT(warring->levelBlood, 0);
    // The art in the middle gives way to a warning shown, and comes back when none is.
    auto* art = &start->transform().Find("GameName/Stage")->gameObject();
    ctx.Frames(1);
    EXPECT_EQ(art->activeSelf(), !(attack || hp));

    struct Case {
        int level;
        int passed;
    } quiet[] = {{41, -1}, {120, -1}, {0, -1}, {7, 7}, {7, 12}};
    for (const auto& c : quiet) {
        auto* attackBubble = &warring->transform().Find("Attack")->gameObject();
        auto* hpBubble = &warring->transform().Find("Hp")->gameObject();
        attackBubble->SetActive(false);
        hpBubble->SetActive(false);
        PlayerManager::GetInstance().SetIsGetVigorLevel(c.passed);
        warring->levelBlood = -1;
        warring->ShowWarring(c.level);
        EXPECT_FALSE(warring->AttackShown() || warring->HpShown()) << c.level;
        EXPECT_EQ(warring->levelBlood, -1) << "level " << c.level << " was looked at";
    }
    ctx.Frames(1);
    EXPECT_TRUE(art->activeSelf());
}

TEST_F(StartScreenPanels, SignDotWaitsForANewDayAndAFullWeekStartsOver) {
    PlayerManager& player = PlayerManager::GetInstance();
    auto dot = [&] { return start->transform().Find("SignBtn/Image")->gameObject().activeSelf(); };
    EXPECT_TRUE(dot()) << "never signed in";
    player.SetSignDate("2026-03-10 08:00:00");  // raises the change: the dot is re-evaluated
    EXPECT_FALSE(dot());
    player.SetSignDayCount(7);
    // The sign-in was stamped on the clock's current day. Without moving the clock to the next
    // one, the dot would stay off.
    clock->Advance(std::chrono::hours(13));  // past midnight
    start->ShowSignPoint();
    EXPECT_TRUE(dot());
    EXPECT_EQ(player.GetSignDayCount(), 0);
}

TEST_F(StartScreenPanels, CoinIconPulsesBetweenOneAndOnePointTwo) {
    CoinItem* coin = top->GetCoinItem();
    ASSERT_NE(coin, nullptr);
    auto* icon = coin->transform().Find("Image");
    // The calls come one after another with no frames between them, so the new scale must be in
    // place when PlayAni() returns. Three calls show that it goes up, down and up again.
    const float expected[] = {1.2f, 1.0f, 1.2f};
    for (float scale : expected) {
        coin->PlayAni();
        EXPECT_FLOAT_EQ(icon->localScale().x, scale);
    }
    PlayerManager::GetInstance().AddCoin(12345);
    // The expected text comes from the same formatter, so the test checks that the counter follows
    // the coins and leaves the format open.
    EXPECT_EQ(coin->ShownText(), Tools::CoinsIntToString(12345.0f));
}

TEST_F(StartScreenPanels, ALevelThatCannotStartSaysSoInAWhiteToast) {
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetIsNewPlay(false);
    player.SetCurrentLevel(9999);  // no such level template
    start->OnPlay();
    ctx.Simulate(1.0);  // the mask's fade in, then the load that fails
    ASSERT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Idle);
    const std::string said = engine::Localization::Instance().Get("Start/StartFailed");
    const engine::ui::Text* toast = nullptr;
    for (engine::Transform* child :
         testsupport::Found(UIMsgHint::Instance(), "UIMsgHint").transform().children()) {
        const auto* hint = child->gameObject().GetComponent<UIHint>();
        if (hint && hint->content() && hint->content()->text() == said) toast = hint->content();
    }
    ASSERT_NE(toast, nullptr) << said;
    EXPECT_TRUE(toast->color() == engine::Color::white());
}
